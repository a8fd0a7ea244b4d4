// The command line: the game itself takes no arguments; `--language` chooses its language,
// `--plain` the plain-text edition, `--help` and `--version` answer and end.
#pragma once

#include <optional>

namespace app {

// What the command line chose for the game.
struct Options {
    bool plain = false;  // lines of text instead of the colour screen
};

// Handles the options before the terminal is touched: prints the help text or the version on
// standard output, or one line naming a wrong argument on standard error. Returns the exit
// status when the program is to end now, nothing when the game is to be played (as `options`
// say, when given).
std::optional<int> handleCommandLine(int argc, const char* const* argv, Options* options = nullptr);

}  // namespace app
