// The real game on a pseudo-terminal that misbehaves: keys that stop the output or kill the
// intro while it draws, a terminal that stops reading, a terminal opened without blocking,
// interpreters that leave modes on, long pastes, a stack overflow. The game is never stuck,
// never spins, and leaves the terminal as it found it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/landmarks.h"
#include "support/process_probe.h"
#include "support/pty_session.h"
#include "support/roads.h"
#include "support/terminal_state.h"

namespace {

using testing_support::blockedInWrite;
using testing_support::cpuSecondsOf;
using testing_support::inGameMode;
using testing_support::kNameQuestion;
using testing_support::kTitleMenuLast;
using testing_support::PtySession;
using testing_support::sameTerminalMode;
using testing_support::Script;
using testing_support::terminalRestored;
using testing_support::toTitleMenu;
using testing_support::VtermMirror;
using testing_support::welcome;

// Types a name and waits until the intro has begun to draw (it switches to the other screen).
void reachIntro(PtySession& game) {
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5));
    game.send("Testi\r");
    ASSERT_TRUE(game.waitFor(
        [&game](const VtermMirror&) {
            return game.output().find("\x1b[?1049h") != std::string::npos;
        },
        8))
        << game.mirror().text();
}

// At the title: the game has the terminal in raw mode; erasing what keys typed into the answer
// and choosing 3 ends it with status 0, the terminal's own mode back, and little CPU used.
void quitsFromTheTitle(PtySession& game, const std::string& what, double cpuLimit = 2.0) {
    ASSERT_TRUE(game.waitForText(kTitleMenuLast, 8)) << what << "\n" << game.mirror().text();
    game.waitQuiet();
    EXPECT_TRUE(inGameMode(game)) << what;
    game.send("\x15");  // Ctrl+U erases the answer
    // Once the answer is empty, everything typed before has been read.
    ASSERT_TRUE(game.waitFor(
        [](const VtermMirror& m) {
            return m.cursorColumn() == 2 && m.rowText(m.cursorRow()) == "?";
        },
        20))
        << what << "\n"
        << game.mirror().text();
    game.send("3\r");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value()) << what << "\n" << game.mirror().text();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << what;
    EXPECT_TRUE(terminalRestored(game)) << what;
    EXPECT_LT(game.cpuSeconds(), cpuLimit) << what << ": the game spun";
}

TEST(HandOver, KeysThatKillTheIntroAndStopTheOutputLeaveNothingStuck) {
    // Ctrl+\ ends the intro and its interpreter at once; Ctrl+S then stops the output of a
    // terminal that is back in its own mode, and Ctrl+Q, when it comes, starts it again. The
    // race between the keys and the take-back is run several times.
    for (int round = 0; round < 3; ++round) {
        for (const bool resume : {false, true}) {
            const std::string what =
                "round " + std::to_string(round) + (resume ? " with Ctrl+Q" : " without Ctrl+Q");
            PtySession game(STREETFOX_BINARY, {"COMSPEC="});
            reachIntro(game);
            game.send("\x1c");
            game.send("\x13");
            if (resume) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                game.send("\x11");
            }
            quitsFromTheTitle(game, what);
        }
    }
}

TEST(HandOver, StoppingTheOutputDuringTheIntroIsJustAKeyThere) {
    // Ctrl+S, then a paste long enough to fill the terminal's input queue: nothing freezes.
    PtySession game(STREETFOX_BINARY, {"COMSPEC="});
    reachIntro(game);
    game.send("\x13");
    ASSERT_TRUE(game.sendWhileReading(std::string(16384, 'x'), 10));
    quitsFromTheTitle(game, "after Ctrl+S and a paste");
}

TEST(HandOver, WhatTheChildLeftRunningCannotTouchTheTerminalAfterwards) {
    // The interpreter ends at once, leaving a process of its job behind that would put the
    // terminal back into cooked mode a little later.
    Script interpreter("(sleep 0.5; stty sane; printf 'LATE') & exit 0");
    PtySession game(STREETFOX_BINARY, {"COMSPEC=" + interpreter.path});
    toTitleMenu(game);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    game.waitQuiet();
    EXPECT_TRUE(inGameMode(game));
    EXPECT_EQ(game.output().find("LATE"), std::string::npos);
    quitsFromTheTitle(game, "after a left-behind process");
}

TEST(BlockedOutput, AnEndingSignalEndsTheGameWithinASecond) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
        toTitleMenu(game);
        game.stopOutput(true);
        for (int i = 0; i < 8; ++i) game.send("4\r");  // each redraws the title
        ASSERT_TRUE(testing_support::waitUntil(3, [&game] { return blockedInWrite(game.pid()); }))
            << strsignal(signal);
        kill(game.pid(), signal);
        const auto status = game.waitExit(1.5);
        game.stopOutput(false);
        ASSERT_TRUE(status.has_value()) << strsignal(signal) << " did not end the game";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << strsignal(signal);
        EXPECT_TRUE(sameTerminalMode(game.initialMode(), game.mode())) << strsignal(signal);
    }
}

TEST(BlockedOutput, ATerminalOpenedWithoutBlockingIsWaitedForInTheKernel) {
    PtySession game(NONBLOCKING_LAUNCHER, {"COMSPEC=/bin/true"});
    toTitleMenu(game);
    game.stopOutput(true);
    for (int i = 0; i < 8; ++i) game.send("4\r");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double before = cpuSecondsOf(game.pid());
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const double used = cpuSecondsOf(game.pid()) - before;
    game.stopOutput(false);
    EXPECT_LT(used, 0.2) << "the game spun while the terminal did not take its output";
    quitsFromTheTitle(game, "after the output was stopped");
}

// What the terminal's modes are, found by writing to the emulator and looking where the text
// lands. It changes the emulator's screen.
struct Modes {
    bool mainScreen = false;
    bool originOff = false;
    bool insertOff = false;
    bool autowrapOn = false;
    bool wholeWindowScrolls = false;
};

Modes probeModes(VtermMirror& m) {
    Modes modes;
    modes.mainScreen = !m.alternateScreen();
    // Origin mode: with a scrolling region from row 3, row 1 is row 3 when it is on.
    m.feed("\x1b[3;10r\x1b[1;1HO\x1b[r");
    modes.originOff = m.cell(1, 1).glyph == U'O';
    // The whole window scrolls: a line feed on the last row moves row 2 up to row 1.
    m.feed("\x1b[2J\x1b[2;1HS\x1b[" + std::to_string(m.rows()) + ";1H\n");
    modes.wholeWindowScrolls = m.cell(1, 1).glyph == U'S';
    // Insert mode shifts what is there to the right; autowrap puts the 2nd letter on the next row.
    m.feed("\x1b[2J\x1b[5;1HAB\x1b[5;1HC");
    modes.insertOff = m.cell(5, 2).glyph == U'B';
    m.feed("\x1b[7;" + std::to_string(m.columns()) + "HXY");
    modes.autowrapOn = m.cell(8, 1).glyph == U'Y';
    return modes;
}

void expectDefaultModes(VtermMirror& mirror, const std::string& what) {
    const Modes modes = probeModes(mirror);
    EXPECT_TRUE(modes.mainScreen) << what;
    EXPECT_TRUE(modes.originOff) << what;
    EXPECT_TRUE(modes.insertOff) << what;
    EXPECT_TRUE(modes.autowrapOn) << what;
    EXPECT_TRUE(modes.wholeWindowScrolls) << what;
}

TEST(HandOver, ModesTheInterpreterLeftOnAreResetForTheGameAndAfterIt) {
    struct Case {
        const char* name;
        const char* body;
    };
    const Case cases[] = {
        {"origin and region", "printf '\\033[5;20r\\033[?6h'"},
        {"insert", "printf '\\033[4h'"},
        {"no autowrap", "printf '\\033[?7l'"},
        {"alternate screen", "printf '\\033[?1049h\\033[H\\033[44mX'"},
        {"all", "printf '\\033[?1049h\\033[5;20r\\033[?6h\\033[4h\\033[?7l'"},
        {"line drawing", "printf '\\033(0'"},
        {"line drawing shifted out", "printf '\\033)0\\016'"},
    };
    for (const Case& c : cases) {
        Script interpreter(c.body);
        PtySession game(STREETFOX_BINARY, {"COMSPEC=" + interpreter.path});
        toTitleMenu(game);
        EXPECT_EQ(game.mirror().rowText(6), "                             █ STREETFOX █") << c.name;
        EXPECT_EQ(game.mirror().rowText(1), "") << c.name;
        EXPECT_EQ(game.mirror().rowText(22), "?") << c.name << "\n" << game.mirror().text();
        EXPECT_EQ(game.mirror().rowText(12), welcome("Testi")) << c.name;
        // A wrong answer scrolls and redraws: the text area still scrolls as the game expects.
        game.send("4\r");
        game.waitQuiet();
        EXPECT_EQ(game.mirror().rowText(6), "                             █ STREETFOX █") << c.name;
        game.send("3\r");
        const auto status = game.waitExit(5);
        ASSERT_TRUE(status.has_value()) << c.name;
        EXPECT_EQ(game.mirror().rowText(3), "Web:") << c.name << "\n" << game.mirror().text();
        expectDefaultModes(game.mirror(), c.name);
    }
}

TEST(Paste, AHundredKilobytesIntoAFullAnswerRingsOnlyAFewTimes) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
    toTitleMenu(game);
    const std::size_t before = game.output().size();
    ASSERT_TRUE(game.sendWhileReading(std::string(100 * 1024, '7'), 30));
    game.waitQuiet(300);
    const std::string written = game.output().substr(before);
    EXPECT_LE(std::count(written.begin(), written.end(), '\a'), 5);
    EXPECT_TRUE(game.waitForText(std::string(59, '7'), 2)) << "the answer holds the paste's start";
    // Reading a paste takes time of its own, the more so in a sanitizer build.
    quitsFromTheTitle(game, "after the paste", 120);
}

TEST(Crash, AStackOverflowStillRestoresTheTerminal) {
    PtySession program(STACK_OVERFLOW_FIXTURE, {});
    const auto status = program.waitExit(10);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGSEGV)
        << "status " << *status << "\n"
        << program.output();
    EXPECT_TRUE(terminalRestored(program));
    EXPECT_NE(program.output().find("\x1b[0m", program.output().find("deep")), std::string::npos)
        << "the colours are reset after the program's own output";
}

}  // namespace
