// An interactive shell on a pseudo-terminal that starts the game as one of its commands, and
// the game's process as the shell's child: for the tests of job control and of what the shell
// gets after the game.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/pty_session.h"

namespace testing_support {

// The game's process among the children of `parent`, once it has started; -1 when it does
// not start within a few seconds.
pid_t gameUnder(pid_t parent);

// The state letter of a process ('T' when stopped, 'Z' when it has ended).
char stateOf(pid_t pid);

// An interactive POSIX shell (or bash), with a prompt that tests can find, on a cleared screen.
struct Shell {
    PtySession session;
    explicit Shell(const std::string& which, const std::vector<std::string>& environment = {});
    // Starts the game as a command of the shell and gives its process.
    pid_t start(const std::string& suffix = "");
    // From the name question of the game it started to the title menu, as the player "Testi"
    // (call it inside ASSERT_NO_FATAL_FAILURE).
    void toTitleMenu();
};

}  // namespace testing_support
