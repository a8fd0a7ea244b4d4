// The game's entry point: takes over the terminal and runs the game from the name question.
#include "adventure/game_state.h"
#include "adventure/scene_loop.h"
#include "console/console.h"
#include "console/posix_terminal.h"

int main() {
    const auto terminal = console::PosixTerminal::open();
    if (!terminal) return 2;
    console::Console con(*terminal);
    adventure::GameState state;
    adventure::runGame(con, state);
}
