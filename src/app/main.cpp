// The game's entry point: answers the command line, then takes over the terminal (or, in the
// plain-text edition, standard input and output as lines) and runs the game from the name
// question.
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>

#include "adventure/game_state.h"
#include "adventure/notice_texts.h"
#include "adventure/plain_texts.h"
#include "adventure/scene_loop.h"
#include "app/command_line.h"
#include "console/console.h"
#include "plain/plain_presentation.h"
#include "posix/plain_streams.h"
#include "posix/posix_terminal.h"
#include "posix/terminfo_keys.h"

int main(int argc, char** argv) {
#ifdef __linux__
    // No other process of the same user may read the game's memory or trace it (a player's
    // answers, on a host where many players' games run under one account); its /proc files
    // become root's. What it starts is traceable again once it has run its own program.
    prctl(PR_SET_DUMPABLE, 0);
#endif
    app::Options options;
    if (const auto status = app::handleCommandLine(argc, argv, &options)) return *status;
    adventure::GameState state;
    const char* term = std::getenv("TERM");
    if (options.plain || (term && std::strcmp(term, "dumb") == 0)) {
        const auto streams = posix::PlainStreams::open();
        if (!streams) return 2;
        console::PlainPresentation plain(*streams, adventure::plainTexts());
        console::Console con(plain);
        con.follow(&plain);
        adventure::runGame(con, state);
    }
    const auto terminal = posix::PosixTerminal::open();
    if (!terminal) return 2;
    console::Console con(*terminal);
    con.useTerminalKeys(posix::terminfoKeyForms());
    // Inside tmux, whose status line takes a row, the notice of a window too small says how
    // to get it back.
    if (const char* tmux = std::getenv("TMUX"); tmux && *tmux)
        con.setSizeNoticeHint(adventure::tmuxHint());
    adventure::runGame(con, state);
}
