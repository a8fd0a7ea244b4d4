// The rules by which the game finds the command interpreter and the intro for the child:
// pure functions of the environment's values, so that tests reach every case.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace posix {

// The child's search path: `introDirectory` first (when known), then the absolute entries of
// the user's `PATH` (`/usr/bin:/bin` when unset). Empty, "." and other relative entries would
// search the current directory and are left out.
std::string childSearchPath(std::string_view introDirectory, const char* userPath);

// The interpreter to start: the program that `comspec` (COMSPEC) names, or the POSIX shell
// when it is unset or empty. A name with a '/' is taken as it is; a bare name is looked up in
// `searchPath` only, and none is given when no entry holds it as a file that `executable`
// says can run, so that a file of that name in the current directory is never run.
std::string interpreterPath(const char* comspec, std::string_view searchPath,
                            const std::function<bool(const std::string&)>& executable);

}  // namespace posix
