// The game's entry point: answers the command line, then takes over the terminal and runs the
// game from the name question.
#include "adventure/game_state.h"
#include "adventure/scene_loop.h"
#include "app/command_line.h"
#include "console/console.h"
#include "posix/posix_terminal.h"

int main(int argc, char** argv) {
    if (const auto status = app::handleCommandLine(argc, argv)) return *status;
    const auto terminal = posix::PosixTerminal::open();
    if (!terminal) return 2;
    console::Console con(*terminal);
    adventure::GameState state;
    adventure::runGame(con, state);
}
