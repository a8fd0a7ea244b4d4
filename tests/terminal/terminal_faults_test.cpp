// The real game on a pseudo-terminal when things go wrong: signals, a closed terminal, odd
// window sizes and misbehaving command interpreters. The terminal is never left broken.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/landmarks.h"
#include "support/process_probe.h"
#include "support/pty_session.h"
#include "support/roads.h"
#include "support/terminal_state.h"

namespace {

using testing_support::inGameMode;
using testing_support::kNameQuestion;
using testing_support::kStoryEnd;
using testing_support::kThanks;
using testing_support::kTitleMenuLast;
using testing_support::processesInSession;
using testing_support::PtySession;
using testing_support::sizeNotice;
using testing_support::terminalRestored;
using testing_support::VtermMirror;
using testing_support::welcome;

// A directory of its own for a test's files, removed afterwards.
struct TempDir {
    // The directory belongs to this object. Tests declare it ahead of their PtySession, so it is
    // destroyed after the session and a running game never loses its script or working directory.
    std::filesystem::path path;
    TempDir() {
        // mkdtemp writes over the six X's in place, so the name has to be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/streetfox-test-XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    // Writes an executable shell script and gives its path.
    std::string script(const std::string& name, const std::string& body) const {
        // The name is used as it stands: the case "stops itself" gives a path with a blank in it,
        // which then goes into COMSPEC.
        const auto file = path / name;
        // The stream is a temporary, flushed and closed at the end of this statement, so the
        // script is complete before anyone can run it.
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        chmod(file.c_str(), 0755);
        return file;
    }
};

// Types a name and waits for the title screen.
void reachTitle(PtySession& game) {
    // A failed ASSERT returns only from the function it stands in. The macro passes that on, so
    // the mode is not checked on a game that never reached the menu.
    ASSERT_NO_FATAL_FAILURE(testing_support::toTitleMenu(game));
    EXPECT_TRUE(inGameMode(game));
}

// Types a name and waits until the second's pause after "Kiitos..." is over and the interpreter
// has run for a while: `afterThanksUs` after the thanks appear.
void reachInterpreter(PtySession& game, useconds_t afterThanksUs) {
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5));
    // Enter on a terminal sends a carriage return, so typed answers end in \r and not in \n.
    game.send("Testi\r");
    ASSERT_TRUE(game.waitForText(kThanks, 5));
    // No text marks the interpreter's start, so time stands in for it: 1'600'000 leaves 0.6 s
    // beyond the pause of a second, 1'800'000 leaves 0.8 s.
    usleep(afterThanksUs);
}

// Sends a signal to the game and checks that it ended by that signal, leaving the terminal as it
// was before the game.
void endsBySignalWithTheTerminalRestored(PtySession& game, int signal, const std::string& when) {
    kill(game.pid(), signal);
    // The optional is empty if the game is still there after three seconds, so it must be checked
    // before it is dereferenced below.
    const auto status = game.waitExit(3);
    ASSERT_TRUE(status.has_value()) << strsignal(signal) << when;
    // The status is the raw one of wait. A game that caught the signal, cleaned up and then called
    // exit would fail here: it has to die by the signal itself, as its parent expects.
    EXPECT_TRUE(WIFSIGNALED(*status)) << strsignal(signal) << when;
    EXPECT_EQ(WTERMSIG(*status), signal) << when;
    EXPECT_TRUE(terminalRestored(game)) << strsignal(signal) << when;
}

TEST(Signals, EndTheGameByTheSameSignalWithTheTerminalRestored) {
    for (int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
        PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
        reachTitle(game);
        // There is no Enter, so the answer stays unfinished. Once "?12" is on the screen the game
        // has taken both keys and is waiting for more when the signal comes.
        game.send("12");
        ASSERT_TRUE(game.waitForText("?12", 5));
        endsBySignalWithTheTerminalRestored(game, signal, " at an answer");
    }
}

TEST(Signals, WhileTheScreenIsDrawnTheTerminalIsRestoredToo) {
    // Each wrong answer redraws the whole title screen; the signal comes in the middle of it.
    for (int delayUs : {0, 200, 500, 1000, 3000}) {
        PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
        reachTitle(game);
        // The menu offers 1 to 3, so 4 counts as a wrong answer.
        game.send("4\r");
        usleep(static_cast<useconds_t>(delayUs));
        endsBySignalWithTheTerminalRestored(game, SIGTERM,
                                            " " + std::to_string(delayUs) + " us into a redraw");
    }
}

TEST(Signals, ACrashStillRestoresTheTerminal) {
    // The signals come from kill and not from a real fault. A core dump would only set a flag of
    // its own in the status, and WTERMSIG still gives the plain signal number.
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
        ASSERT_TRUE(game.waitForText(kNameQuestion, 5));
        endsBySignalWithTheTerminalRestored(game, signal, " as a crash");
    }
}

TEST(Signals, DuringAPauseTheTerminalIsRestoredToo) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
    reachTitle(game);
    game.send("2\r");
    ASSERT_TRUE(game.waitForText(kStoryEnd, 5));
    // The text can be found while later output is still arriving; the quiet shows that drawing is
    // over and the pause has begun.
    game.waitQuiet();
    endsBySignalWithTheTerminalRestored(game, SIGTERM, " in a pause");
}

TEST(Signals, WhileTheIntroRunsNoChildIsLeftBehind) {
    for (int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
        PtySession game(STREETFOX_BINARY, {"COMSPEC="});
        reachInterpreter(game, 1'800'000);  // past the second's pause, into the intro
        // The game and at least one child must be there now, or finding no process at the end
        // would prove nothing.
        EXPECT_GE(processesInSession(game.pid()).size(), 2u) << strsignal(signal);
        // This goes to the game's process alone, not to its group, so the child gets no signal
        // from here and the game has to see to its end.
        kill(game.pid(), signal);
        const auto status = game.waitExit(3);
        ASSERT_TRUE(status.has_value()) << strsignal(signal);
        EXPECT_TRUE(WIFSIGNALED(*status)) << strsignal(signal);
        EXPECT_EQ(WTERMSIG(*status), signal);
        // A child can outlast the game for a moment, so the session is polled up to 100 times, 20
        // ms apart, about two seconds in all. The session keeps its number after its leader has
        // ended, so the game's pid still finds it.
        for (int i = 0; i < 100 && !processesInSession(game.pid()).empty(); ++i) usleep(20'000);
        EXPECT_EQ(processesInSession(game.pid()).size(), 0u) << strsignal(signal);
        // The intro, ended first, has left its other screen before the game's restore.
        EXPECT_TRUE(testing_support::terminalRestored(game)) << strsignal(signal);
    }
}

TEST(InputEnd, AClosedTerminalEndsTheGameAtOnceWithoutSpinning) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5));
    game.hangUp();
    const auto status = game.waitExit(1.0);
    ASSERT_TRUE(status.has_value());
    // A hang-up brings the hang-up signal, or, where that is ignored, the end of input.
    EXPECT_TRUE((WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP) ||
                (WIFEXITED(*status) && WEXITSTATUS(*status) == 1));
    // Reads from a hung-up terminal return at once, so a loop that kept trying would use up
    // processor time instead of sleeping.
    EXPECT_LT(game.cpuSeconds(), 0.5);
}

TEST(InputEnd, WithTheHangUpSignalIgnoredTheGameExitsWithOne) {
    PtySession game("/bin/sh", {"COMSPEC=/bin/true"}, 25, 80);
    // An ignored signal stays ignored across exec, and exec keeps the process number, so the exit
    // status and processor time below are the game's and not the shell's. Errors go to a file
    // because the terminal will be gone when the message is written.
    game.send(std::string("trap '' HUP; exec ") + STREETFOX_BINARY + " 2>/tmp/streetfox-hup.err\r");
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5)) << game.mirror().text();
    game.hangUp();
    const auto status = game.waitExit(1.0);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_LT(game.cpuSeconds(), 0.5);
    std::ifstream err("/tmp/streetfox-hup.err");
    std::string line;
    std::getline(err, line);
    EXPECT_EQ(line, "streetfox: the terminal hung up");
    std::remove("/tmp/streetfox-hup.err");
}

TEST(WindowSize, ASmallWindowShowsTheNoticeAndGrowingRepaintsTheGame) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"}, 20, 60);
    // The session takes rows before columns, the notice columns before rows: 20 and 60 there are
    // 60 and 20 here.
    ASSERT_TRUE(game.waitForText(sizeNotice(60, 20), 5)) << game.mirror().text();
    // The name must not be lost: the welcome awaited after the resize carries it.
    game.send("Testi\r");  // typed while the window is too small
    usleep(1'500'000);
    game.resize(25, 80);
    ASSERT_TRUE(game.waitForText(welcome("Testi"), 5)) << game.mirror().text();
    game.waitQuiet();
    // The expected screen has 25 rows, each ending in a newline: four blank ones, the box on rows
    // 5 to 7, the welcome on row 12 and the question mark on row 22.
    std::string title =
        "\n\n\n\n"
        "                             █████████████\n"
        "                             █ STREETFOX █\n"
        "                             █████████████\n";
    std::string line;
    // The line character takes several bytes in UTF-8, so the string constructor that repeats a
    // single char cannot build the row.
    for (int i = 0; i < 80; ++i) line += "─";
    title += line + "\n                     (c) Kuikkalabs, Leppävirta 2002\n" + line +
             "\n\nTervetuloa pelaamaan Streetfoxia, Testi!\n\n"
             "Paina haluamasi vaihtoehdon numero ja enter:\n\n1 = Pelaamaan\n\n2 = Pelin idea\n\n"
             "3 = Poistu\n\n?\n\n\n\n";
    EXPECT_EQ(game.mirror().text(), title) << "the whole screen is drawn again";
    // Row 12, column 1 is the first letter of the welcome. Row 6, column 32 below is the S of
    // STREETFOX: 29 blanks, the box's edge and one more blank come before it.
    EXPECT_EQ(game.mirror().cell(12, 1).foreground, 10);
    EXPECT_EQ(game.mirror().cell(6, 32).foreground, 15);
    // One row short of the 24 needed, with the width left alone, so the height by itself must
    // bring the notice back.
    game.resize(23, 80);
    ASSERT_TRUE(game.waitForText("Ikkuna on liian pieni (80×23): Streetfox tarvitsee 80×24.", 5));
    EXPECT_EQ(game.mirror().rowText(2), "The window is too small (80×23): Streetfox needs 80×24.");
    game.resize(25, 80);
    // No key was typed since the window grew, so the menu can only come from a repaint.
    ASSERT_TRUE(game.waitForText(kTitleMenuLast, 5));
    game.send("3\r");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    // The closing text stays on the screen after the process has ended, so it can still be read
    // from the mirror.
    EXPECT_EQ(game.mirror().rowText(3), "Web:");
    EXPECT_TRUE(terminalRestored(game));
}

TEST(WindowSize, InsideTmuxTheNoticeSaysHowToGetTheStatusLinesRowBack) {
    // tmux's status line leaves 80 x 23 of an 80 x 24 window.
    for (const char* language : {"STREETFOX_LANGUAGE=fi", "STREETFOX_LANGUAGE=en"}) {
        // No tmux runs here: the variable and a window of 23 rows imitate it. Both language
        // settings must give the same notice, Finnish first and English below.
        PtySession game(STREETFOX_BINARY,
                        {"COMSPEC=/bin/true", "TMUX=/tmp/tmux-0/default,1,0", language}, 23, 80);
        ASSERT_TRUE(game.waitForText("Streetfox tarvitsee 80×24", 5)) << game.mirror().text();
        game.waitQuiet();
        EXPECT_EQ(game.mirror().rowText(3),
                  "tmuxin tilarivi vie rivin. Komento tmux set status off tai korkeampi ikkuna")
            << language << "\n"
            << game.mirror().text();
        // rowText reads a single row, so the expected text stops where the sentence is wrapped, 75
        // characters in.
        EXPECT_EQ(game.mirror().rowText(5),
                  "tmux's status line takes a row. The command tmux set status off or a taller")
            << language << "\n"
            << game.mirror().text();
    }
    PtySession outside(STREETFOX_BINARY, {"COMSPEC=/bin/true", "TMUX="}, 23, 80);
    ASSERT_TRUE(outside.waitForText("Streetfox tarvitsee 80×24", 5));
    // A check that something is absent needs the output to be over first, or the hint might merely
    // be late.
    outside.waitQuiet();
    EXPECT_FALSE(testing_support::screenContains(outside.mirror(), "tmux"))
        << outside.mirror().text();
}

TEST(WindowSize, ALargerWindowKeepsTheGameAtTheTopLeft) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"}, 40, 120);
    reachTitle(game);
    // The same 29 blanks as in a window of 80 columns: the picture is not centred in the 120.
    EXPECT_EQ(game.mirror().rowText(6), "                             █ STREETFOX █");
    // Row 22 holds the question mark, where the answer is typed.
    EXPECT_EQ(game.mirror().cursorRow(), 22);
    for (int r = 26; r <= 40; ++r) EXPECT_EQ(game.mirror().rowText(r), "");
}

TEST(ChildProgram, WhateverTheInterpreterDoesTheGameTakesTheTerminalBack) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* body;
    };
    // Besides plain output, the scripts leave a cursor on the last row without a newline, a raw
    // terminal with a hidden cursor, a scrolling region of rows 5 to 20 and a coloured pen, an end
    // by signal, a stop that a wait for exits alone would never notice, and an alternate screen
    // that is never left.
    const Case cases[] = {
        {"prints", "printf 'hello from the interpreter\\n'"},
        {"row25", "printf '\\033[25;70Hbottom'"},
        {"mode", "stty raw -echo; printf '\\033[2J\\033[?25l\\033[5;20r\\033[31m'"},
        {"killed", "kill -KILL $$"},
        {"stops itself", "kill -STOP $$; printf 'went on'"},
        {"alternate", "printf '\\033[?1049h\\033[H\\033[44mX'; sleep 0.2"},
    };
    for (const Case& c : cases) {
        PtySession game(STREETFOX_BINARY, {"COMSPEC=" + dir.script(c.name, c.body)});
        reachTitle(game);
        // A scrolling region or a shifted cursor left by the script would move the box from row 6;
        // leftover output would show on row 1, and a leftover pen in the welcome's colour.
        EXPECT_EQ(game.mirror().rowText(6), "                             █ STREETFOX █") << c.name;
        EXPECT_EQ(game.mirror().rowText(1), "") << c.name;
        EXPECT_EQ(game.mirror().cell(12, 1).foreground, 10) << c.name;
        game.send("3\r");
        const auto status = game.waitExit(5);
        ASSERT_TRUE(status.has_value()) << c.name;
        EXPECT_EQ(WEXITSTATUS(*status), 0) << c.name;
        EXPECT_EQ(game.mirror().rowText(3), "Web:") << c.name << "\n" << game.mirror().text();
        EXPECT_TRUE(terminalRestored(game)) << c.name;
    }
}

TEST(ChildProgram, WhatTheInterpreterShowsStaysScrolledOnceUntilTheGameClears) {
    TempDir dir;
    PtySession game(
        STREETFOX_BINARY,
        {"COMSPEC=" + dir.script("writes", "printf '\\033[10;5Hchild10\\033[25;70Hchild'")});
    reachTitle(game);
    // The terminal as it was after the hand-over, up to the title screen's clear.
    const std::string& out = game.output();
    const std::size_t child = out.find("child10");
    ASSERT_NE(child, std::string::npos);
    // The search starts at the child's text, since a clear from before the hand-over would
    // otherwise be found first.
    const std::size_t clear = out.find("\x1b[2J", child);
    ASSERT_NE(clear, std::string::npos);
    // The session's own mirror already shows the title screen, so a second one replays the output
    // up to the byte before the clear.
    VtermMirror before(25, 80);
    before.feed(std::string_view(out).substr(0, clear));
    EXPECT_EQ(before.rowText(1), "Kiitos...") << before.text();
    EXPECT_EQ(before.rowText(9), "    child10") << before.text();
    EXPECT_EQ(before.rowText(25), std::string(69, ' ') + "child") << before.text();
    game.send("3\r");
    ASSERT_TRUE(game.waitExit(5).has_value());
}

TEST(ChildProgram, KeysItLeavesUnreadReachTheNextAnswer) {
    TempDir dir;
    // The script sleeps from about 1.0 s to 2.5 s after the thanks, so the key sent at 1.6 s
    // arrives while it runs and does not read.
    PtySession game(STREETFOX_BINARY, {"COMSPEC=" + dir.script("slow", "sleep 1.5")});
    reachInterpreter(game, 1'600'000);  // the interpreter is sleeping now
    game.send("3");
    ASSERT_TRUE(game.waitForText(kTitleMenuLast, 5));
    // The 3 was typed before the question was on the screen; seeing it echoed there shows it was
    // kept. The Enter below then completes the answer, and the game exits.
    ASSERT_TRUE(game.waitForText("?3", 2)) << game.mirror().text();
    game.send("\r");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(terminalRestored(game));
}

TEST(ChildProgram, AnInterruptKeyTypedToTheInterpreterEndsOnlyTheInterpreter) {
    TempDir dir;
    // Thirty seconds is far beyond the five allowed for the title, so the title can appear in time
    // only if the interrupt ended the sleep.
    PtySession game(STREETFOX_BINARY, {"COMSPEC=" + dir.script("slow", "sleep 30")});
    // The interpreter is sleeping now, the terminal in its own mode.
    reachInterpreter(game, 1'600'000);
    // This is the byte of Ctrl-C. In the terminal's ordinary mode it becomes SIGINT for the
    // foreground process group, and the game has to outlive it.
    game.send("\x03");
    ASSERT_TRUE(game.waitForText(kTitleMenuLast, 5)) << game.mirror().text();
    game.waitQuiet();
    game.send("3\r");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    // The game has to leave through its menu; an end by the interrupt would fail here.
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(terminalRestored(game));
}

TEST(ChildProgram, APixelExeInTheCurrentDirectoryIsNeverRun) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "bin");
    std::filesystem::create_directories(dir.path / "work");
    std::filesystem::copy_file(STREETFOX_BINARY, dir.path / "bin" / "streetfox");
    // The script's only effect is to create this file, so its existence tells whether the script
    // ran. The path is absolute and works from any directory.
    const std::string marker = dir.path / "ran";
    std::ofstream(dir.path / "work" / "pixel.exe") << "#!/bin/sh\ntouch " << marker << "\n";
    chmod((dir.path / "work" / "pixel.exe").c_str(), 0755);
    // In PATH both the dot and the empty entry between two colons mean the current directory, and
    // bin is relative to it as well. The last argument makes work that directory, where pixel.exe
    // lies.
    PtySession game(dir.path / "bin" / "streetfox", {"COMSPEC=", "PATH=.::bin:/usr/bin:/bin"}, 25,
                    80, dir.path / "work");
    reachTitle(game);
    // The title comes after the hand-over, so by now the script would have had its chance to run.
    EXPECT_FALSE(std::filesystem::exists(marker));
    game.send("3\r");
    ASSERT_TRUE(game.waitExit(5).has_value());
    EXPECT_TRUE(terminalRestored(game));

    // Nor when the interpreter's own name is that of a file in the current directory.
    PtySession named(dir.path / "bin" / "streetfox", {"COMSPEC=pixel.exe", "PATH=.:/usr/bin:/bin"},
                     25, 80, dir.path / "work");
    ASSERT_TRUE(named.waitForText(kNameQuestion, 5));
    named.send("Testi\r");
    // The error appears once the game has given up on the interpreter, so the marker is looked for
    // only after that.
    ASSERT_TRUE(named.waitForText("Illegal function call", 5)) << named.mirror().text();
    EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
