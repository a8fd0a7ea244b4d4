// The command line: the game itself takes no arguments; `--language` chooses its language,
// `--help` and `--version` answer and end.
#pragma once

#include <optional>

namespace app {

// Handles the options before the terminal is touched: prints the help text or the version on
// standard output, or one line naming a wrong argument on standard error. Returns the exit
// status when the program is to end now, nothing when the game is to be played.
std::optional<int> handleCommandLine(int argc, const char* const* argv);

}  // namespace app
