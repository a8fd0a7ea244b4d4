// The real game as one terminal program among others: an 80 x 24 window, job control from a
// plain POSIX shell and from bash, keys typed while the interpreter runs, the shell's prompt
// after the game, terminals it cannot use, and what it says when an error report ends it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/landmarks.h"
#include "support/pty_session.h"
#include "support/roads.h"
#include "support/shell_session.h"
#include "support/terminal_state.h"

namespace {

using testing_support::inGameMode;
using testing_support::kNameQuestion;
using testing_support::kReportEnd;
using testing_support::kSizeNotice;
using testing_support::kStoryEnd;
using testing_support::kThanks;
using testing_support::kTitleMenuLast;
using testing_support::kTownMenuLast;
using testing_support::PtySession;
using testing_support::sameTerminalMode;
using testing_support::screenContains;
using testing_support::Shell;
using testing_support::sizeNotice;
using testing_support::stateOf;
using testing_support::terminalRestored;
using testing_support::toTitleMenu;
using testing_support::VtermMirror;
using testing_support::welcome;

// The title screen for the player "Testi", row by row, 25 rows.
std::string titleScreen() {
    // The box character takes three bytes in UTF-8 but one column, so it is appended as a string
    // 80 times: the line is 80 columns wide and 240 bytes long.
    std::string line;
    for (int i = 0; i < 80; ++i) line += "─";
    return "\n\n\n\n"
           "                             █████████████\n"
           "                             █ STREETFOX █\n"
           "                             █████████████\n" +
           line + "\n                     (c) Kuikkalabs, Leppävirta 2002\n" + line +
           "\n\nTervetuloa pelaamaan Streetfoxia, Testi!\n\n"
           "Paina haluamasi vaihtoehdon numero ja enter:\n\n1 = Pelaamaan\n\n2 = Pelin idea\n\n"
           "3 = Poistu\n\n?\n\n\n\n";
}

// The first `rows` rows of a screen's text.
std::string firstRows(const std::string& text, int rows) {
    // `end` moves just past one line feed per pass, so the result keeps the line feed of its last
    // row. For "a\nb\nc\n" and 2 rows it goes 0, 2, 4 and the result is "a\nb\n".
    std::size_t end = 0;
    for (int r = 0; r < rows && end != std::string::npos; ++r) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

// The title's prompt stands on row 22 and its rows 23 to 25 are blank, so a window of 24 rows
// loses nothing but a blank row. The expected text is the 25-row screen cut to 24.
TEST(Window, AnEightyByTwentyFourWindowPlaysTheWholeGame) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"}, 24, 80);
    ASSERT_NO_FATAL_FAILURE(toTitleMenu(game));
    EXPECT_EQ(game.mirror().text(), firstRows(titleScreen(), 24));
    EXPECT_EQ(game.mirror().cursorRow(), 22);
    game.send("1\r");
    ASSERT_TRUE(game.waitForText(kTownMenuLast, 5)) << game.mirror().text();
    game.waitQuiet();
    EXPECT_EQ(game.mirror().rowText(1), "Rahavarannot sinulla ovat: 50 mk!");
    EXPECT_EQ(game.mirror().rowText(13), "?");

    // The key legend needs row 25: the notice says so until it is switched off again.
    game.send("\x14");
    // With the legend on, the game asks for 25 rows and this window has 24, so the notice takes
    // the place of the town menu.
    ASSERT_TRUE(game.waitForText("Streetfox tarvitsee 80×25.", 5)) << game.mirror().text();
    EXPECT_EQ(game.mirror().rowText(4), "Ctrl+T hides the key legend; then 24 rows will do.");
    game.send("\x14");
    ASSERT_TRUE(game.waitForText(kTownMenuLast, 5)) << game.mirror().text();
    // The menu's last line may be matched while the rest is still being drawn, so the output is
    // left to settle before single rows are compared.
    game.waitQuiet();
    EXPECT_EQ(game.mirror().rowText(1), "Rahavarannot sinulla ovat: 50 mk!");
    EXPECT_EQ(game.mirror().rowText(13), "?");
    game.send("8\r");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// The kitty keyboard protocol keeps the flags on a stack in the terminal: kPush adds an entry and
// kPop takes the top one off. They leave no mark on the screen, so the tests look for them in the
// raw output and compare their positions.
constexpr const char* kPush = "\x1b[>29u";
constexpr const char* kPop = "\x1b[<u";

// SIGTSTP can be caught, so the game can tidy the terminal before it stops; SIGSTOP cannot, so the
// checks of what the game does on stopping are made for SIGTSTP alone. Both signals are tried
// under both shells.
TEST(JobControl, AStopFromOutsideGivesTheShellItsModeAndTheContinueRepaints) {
    for (const std::string which : {"sh", "bash"}) {
        for (const int stop : {SIGTSTP, SIGSTOP}) {
            const std::string what = which + " " + strsignal(stop);
            Shell shell(which);
            shell.session.answerKeyboardQuery();  // the game pushes its keyboard flags
            // Taken before the game starts, as the mode the shell must have again once the game is
            // stopped.
            const termios shellMode = shell.session.mode();
            const pid_t game = shell.start();
            ASSERT_GT(game, 0) << what;
            ASSERT_TRUE(shell.session.waitForText(kNameQuestion, 5)) << what;
            shell.session.send("Tes");
            ASSERT_TRUE(shell.session.waitForText(":Tes", 5)) << what;
            // Kept with the half-typed name in it, so the comparison after `fg` covers the typed
            // letters as well as the question.
            const std::string question = shell.session.mirror().text();
            kill(game, stop);
            ASSERT_TRUE(testing_support::waitUntil(5, [&] { return stateOf(game) == 'T'; }))
                << what;
            ASSERT_TRUE(shell.session.waitForText("PROMPT>", 5)) << what << "\n"
                                                                 << shell.session.mirror().text();
            shell.session.waitQuiet();
            // The push made at the start lies before this offset, so a search from here finds only
            // one made after the stop.
            const std::size_t stopped = shell.session.output().size();
            if (stop == SIGTSTP) {
                EXPECT_GT(shell.session.output().rfind(kPop), shell.session.output().rfind(kPush))
                    << what << ": the shell gets plain keys";
            }
            // After a stop it cannot catch, only a shell that repairs the mode gets it back.
            if (stop == SIGTSTP || which == "bash") {
                EXPECT_TRUE(sameTerminalMode(shellMode, shell.session.mode())) << what;
            }
            // A plain shell leaves the terminal raw after a stop it did not see coming, where
            // Enter is no line end: a line feed is.
            shell.session.send("fg\n");
            ASSERT_TRUE(shell.session.waitFor(
                [&](const VtermMirror& m) { return m.text() == question; }, 5))
                << what << " the whole screen is drawn again:\n"
                << shell.session.mirror().text();
            EXPECT_TRUE(inGameMode(shell.session)) << what;
            if (stop == SIGTSTP) {
                EXPECT_NE(shell.session.output().find(kPush, stopped), std::string::npos)
                    << what << ": the flags are pushed again";
            }
            shell.session.send("ti\r");  // nothing typed before the stop is lost
            ASSERT_TRUE(shell.session.waitForText(welcome("Testi"), 10))
                << what << "\n"
                << shell.session.mirror().text();
            ASSERT_TRUE(shell.session.waitForText(kTitleMenuLast, 5)) << what;
            shell.session.waitQuiet();
            shell.session.send("3\r");
            ASSERT_TRUE(shell.session.waitForText("PROMPT>", 5)) << what;
            // Signal 0 delivers nothing and only asks whether the process exists. The call fails
            // once the game has ended and the shell has collected it; until then even a finished
            // process still counts as there.
            EXPECT_TRUE(testing_support::waitUntil(5, [&] { return kill(game, 0) != 0; })) << what;
        }
    }
}

TEST(JobControl, AWindowResizedWhileTheGameIsStoppedIsSeenWhenItGoesOn) {
    struct Case {
        const char* name;
        int rows, columns;                // the window while the game runs at first
        int stoppedRows, stoppedColumns;  // the window it is given while stopped
        std::string shown;                // what the game shows when it goes on
    };
    // The two cases mirror each other: one window fits at first and is too small on return, the
    // other the reverse. Note the argument order: sizeNotice takes columns then rows, while the
    // window fields and resize take rows then columns.
    const Case cases[] = {
        {"made smaller", 25, 80, 20, 60, sizeNotice(60, 20)},
        {"made large enough", 20, 60, 25, 80, std::string(kNameQuestion) + "Tes"},
    };
    for (const Case& c : cases) {
        Shell shell("sh");
        shell.session.resize(c.rows, c.columns);
        const pid_t game = shell.start();
        ASSERT_GT(game, 0) << c.name;
        // 25 rows stands for the case whose window fits at first; the other one starts under the
        // size notice.
        ASSERT_TRUE(shell.session.waitForText(c.rows == 25 ? kNameQuestion : kSizeNotice, 5))
            << c.name << "\n"
            << shell.session.mirror().text();
        // Sent in both cases, but under the size notice there is no echo to wait for. There the
        // letters first show after the continue, as the expected "Tes" behind the question.
        shell.session.send("Tes");
        if (c.rows == 25) {
            ASSERT_TRUE(shell.session.waitForText(":Tes", 5)) << c.name;
        }
        shell.session.waitQuiet();
        kill(game, SIGTSTP);
        ASSERT_TRUE(testing_support::waitUntil(5, [&] { return stateOf(game) == 'T'; })) << c.name;
        ASSERT_TRUE(shell.session.waitForText("PROMPT>", 5)) << c.name;
        // The kernel reports a new size to the terminal's foreground process group, which is now
        // the shell's. The game therefore has to find out the size by itself when it is continued.
        shell.session.resize(c.stoppedRows, c.stoppedColumns);  // the shell gets the signal
        shell.session.waitQuiet();
        shell.session.send("fg\n");
        EXPECT_TRUE(shell.session.waitForText(c.shown, 5)) << c.name << "\n"
                                                           << shell.session.mirror().text();
        // Gives both cases a window that fits, so the rest of the run is the same; in the second
        // it already has this size.
        shell.session.resize(25, 80);
        shell.session.send("ti\r");  // nothing typed before the stop is lost
        ASSERT_TRUE(shell.session.waitForText(kTitleMenuLast, 10)) << c.name << "\n"
                                                                   << shell.session.mirror().text();
        EXPECT_TRUE(screenContains(shell.session.mirror(), welcome("Testi"))) << c.name;
        shell.session.waitQuiet();
        shell.session.send("3\r");
        ASSERT_TRUE(shell.session.waitForText("PROMPT>", 5)) << c.name;
    }
}

TEST(JobControl, StartedInTheBackgroundItWaitsForTheForeground) {
    Shell shell("sh");
    const termios shellMode = shell.session.mode();
    const pid_t game = shell.start(" &");
    ASSERT_GT(game, 0);
    // State 'T' is a stopped process. The game must reach it without drawing its question or
    // changing the terminal's mode, both of which are checked before `fg`.
    ASSERT_TRUE(testing_support::waitUntil(5, [&] { return stateOf(game) == 'T'; }))
        << shell.session.mirror().text();
    shell.session.waitQuiet();
    EXPECT_FALSE(testing_support::screenContains(shell.session.mirror(), kNameQuestion));
    EXPECT_TRUE(sameTerminalMode(shellMode, shell.session.mode()))
        << "the shell keeps its terminal";
    shell.session.send("fg\r");
    ASSERT_TRUE(shell.session.waitForText(kNameQuestion, 5)) << shell.session.mirror().text();
    EXPECT_TRUE(inGameMode(shell.session));
    // The break brings up the error report, which waits for a key; the "k" below then ends the
    // run.
    shell.session.send("\x03");  // the break
    ASSERT_TRUE(shell.session.waitForText(kReportEnd, 5));
    shell.session.waitQuiet(400);
    shell.session.send("k");
    ASSERT_TRUE(shell.session.waitForText("PROMPT>", 5)) << shell.session.mirror().text();
}

TEST(ShellAfterwards, ASignalLeavesTheShellsTextOnALineOfItsOwn) {
    Shell shell("sh");
    const pid_t game = shell.start();
    ASSERT_GT(game, 0);
    ASSERT_NO_FATAL_FAILURE(shell.toTitleMenu());
    // Sent without Enter, so the cursor is left in the middle of row 22 behind "?12". A prompt
    // printed right there would join the answer.
    shell.session.send("12");
    ASSERT_TRUE(shell.session.waitForText("?12", 5));
    kill(game, SIGTERM);
    // The shell may say first that the game was ended; its prompt comes below the answer.
    ASSERT_TRUE(shell.session.waitFor(
        [](const VtermMirror& m) {
            // Asking for a prompt on the cursor's own row, below row 22, rules out the prompt from
            // before the game and any message the shell prints first.
            return m.cursorRow() > 22 && m.rowText(m.cursorRow()).starts_with("PROMPT>");
        },
        5))
        << shell.session.mirror().text();
    // An exact match: the answer is still there and nothing was added behind it.
    EXPECT_EQ(shell.session.mirror().rowText(22), "?12");
}

TEST(ShellAfterwards, AnEndInATooSmallWindowLeavesTheLastScreensTextAboveThePrompt) {
    Shell shell("sh");
    // Made too small before the game starts, so the whole run goes on under the notice and the
    // answers are typed unseen.
    shell.session.resize(20, 60);
    shell.session.waitQuiet();
    ASSERT_GT(shell.start(), 0);
    ASSERT_TRUE(shell.session.waitForText(sizeNotice(60, 20), 5)) << shell.session.mirror().text();
    shell.session.send("Testi\r");
    // A fixed time, because the window shows only the notice and no text on it tells when the menu
    // is ready for its answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the thanks and the intro
    shell.session.send("3\r");
    int prompt = 0;
    // `prompt` is captured by reference so that the row found stays known after the wait.
    ASSERT_TRUE(shell.session.waitFor(
        [&prompt](const VtermMirror& m) {
            // Searched from the bottom to find the newest prompt. Stopping above row 1 skips a
            // prompt there and keeps `prompt - 1`, read below, a valid row.
            for (prompt = m.rows(); prompt > 1; --prompt)
                if (m.rowText(prompt).starts_with("PROMPT>")) return true;
            return false;
        },
        8))
        << shell.session.mirror().text();
    EXPECT_EQ(shell.session.mirror().rowText(prompt - 1), "kuikkalabs@kuikkalabs.example")
        << shell.session.mirror().text();
    EXPECT_FALSE(testing_support::screenContains(shell.session.mirror(), kSizeNotice));
}

TEST(ChildProgram, AnEnterTypedWhileTheInterpreterRunsIsAnEnter) {
    // mkdtemp writes the name it makes into its argument, so this must be a writable array and not
    // a pointer to a literal.
    char dir[] = "/tmp/streetfox-enter-XXXXXX";
    const std::filesystem::path path = mkdtemp(dir);
    const std::string script = path / "slow";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the game runs it.
    std::ofstream(script) << "#!/bin/sh\nsleep 1.2\n";
    chmod(script.c_str(), 0755);
    PtySession game(STREETFOX_BINARY, {"COMSPEC=" + script});
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5));
    game.send("Testi\r");
    ASSERT_TRUE(game.waitForText(kThanks, 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(1400));  // into the interpreter's sleep
    // Typed ahead, before the title menu is there to read it. No other key follows, so the game
    // can end with status 0 only if the menu takes this as 3 and Enter.
    game.send("3\r");
    const auto status = game.waitExit(8);
    // Removed before the assertions, since a failed ASSERT returns from the test at once and would
    // leave the directory behind.
    std::filesystem::remove_all(path);
    ASSERT_TRUE(status.has_value()) << game.mirror().text();
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

TEST(Refusals, AnErrorReportNamesWhatFailedAfterTheTerminalIsRestored) {
    // The path does not exist, so starting the interpreter fails after the name is given, and the
    // system's own text for that error ends the message.
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/nonexistent/command.com"});
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5));
    game.send("Testi\r");
    ASSERT_TRUE(game.waitForText(kReportEnd, 5)) << game.mirror().text();
    game.waitQuiet(400);
    game.send("k");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    // The failure is told in words only; the exit status is still 0.
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    // Ends in "\r\n" because the pseudo-terminal turns the program's line feed into both
    // characters on output.
    const std::string said =
        "streetfox: could not start the command interpreter /nonexistent/command.com: No such "
        "file or directory\r\n";
    // Sizes are unsigned: with an output shorter than the message the subtraction below would wrap
    // round to a huge offset.
    ASSERT_GE(game.output().size(), said.size());
    EXPECT_EQ(game.output().substr(game.output().size() - said.size()), said);
    // "\x1b[?25h" shows the cursor again, part of restoring the terminal. Its last occurrence must
    // come before the first byte of the message.
    EXPECT_LT(game.output().rfind("\x1b[?25h"), game.output().size() - said.size())
        << "said after the terminal is restored";
}

// How often `what` occurs in `text`, and where it occurs last.
std::size_t countOf(const std::string& text, const std::string& what) {
    // The search goes on one byte after each match, so overlapping matches would count too: "aa"
    // is found twice in "aaa". The sequences counted here begin with their only escape byte and
    // cannot overlap.
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A terminal that erases in its own colours rather than the current background (GNU screen)
// gets every erased cell drawn: its first screen holds whole rows of blanks. Known by its
// terminfo entry, or by its name alone where there is no entry or no terminfo library.
TEST(TerminalKinds, ATerminalWithoutBackgroundEraseGetsEveryCellDrawn) {
    struct Case {
        std::vector<std::string> environment;
        bool erasesWithBackground;
    };
    // The made-up entry name tests the rule by name alone, and the TMUX case shows that this
    // variable overrules TERM=screen.
    const Case cases[] = {
        {{"TERM=xterm-256color"}, true},
        {{"TERM=screen"}, false},
        {{"TERM=screen-256color"}, false},
        {{"TERM=screen.streetfox-no-such-entry"}, false},
        {{"TERM=screen", "TMUX=/tmp/tmux-0/default,1,0"}, true},  // tmux erases in colour
    };
    for (const Case& c : cases) {
        std::vector<std::string> environment = c.environment;
        environment.push_back("COMSPEC=/bin/true");
        const std::string name = testing::PrintToString(c.environment);
        PtySession game(STREETFOX_BINARY, environment);
        ASSERT_TRUE(game.waitForText(kNameQuestion, 5)) << name;
        game.waitQuiet();
        // Looked for in the raw output, because on the mirrored screen a row of written blanks and
        // an erased row have the same text. 80 blanks in a row are a whole row drawn cell by cell.
        const bool blankRowsDrawn = game.output().find(std::string(80, ' ')) != std::string::npos;
        EXPECT_EQ(blankRowsDrawn, !c.erasesWithBackground) << name;
        game.send("\x03");  // the break
        ASSERT_TRUE(game.waitForText(kReportEnd, 5)) << name;
        game.waitQuiet(400);
        game.send("k");
        EXPECT_TRUE(game.waitExit(5).has_value()) << name;
    }
}

TEST(KeyboardProtocol, ATerminalThatSpeaksItGetsTheFlagsAndALoneShiftEndsAPause) {
    char dir[] = "/tmp/streetfox-kitty-XXXXXX";
    const std::filesystem::path path = mkdtemp(dir);
    const std::string script = path / "child";
    // The word the child prints marks its place in the output, so pushes and pops can be sorted
    // into before and after it.
    std::ofstream(script) << "#!/bin/sh\nprintf CHILD\n";
    chmod(script.c_str(), 0755);
    PtySession game(STREETFOX_BINARY, {"COMSPEC=" + script});
    // Comes before the first wait, as the game asks about the keyboard at its start and pushes the
    // flags only to a terminal that answers.
    game.answerKeyboardQuery();
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5)) << game.mirror().text();
    EXPECT_EQ(countOf(game.output(), kPush), 1u);
    // A key is sent as its code, then optional modifiers and text. The first is key 116, "t", with
    // the text 84, "T", so the capital counts; 115 has no text and stands for "s" itself; 13 is
    // Enter.
    game.send("\x1b[116;;84u\x1b[101;;101u\x1b[115u\x1b[116u\x1b[105u\x1b[13u");  // Testi
    ASSERT_TRUE(game.waitForText(kTitleMenuLast, 10)) << game.mirror().text();
    game.waitQuiet();
    EXPECT_TRUE(screenContains(game.mirror(), welcome("Testi")));
    // Around the child the flags are popped, and pushed again afterwards.
    const std::string& out = game.output();
    const std::size_t child = out.find("CHILD");
    ASSERT_NE(child, std::string::npos);
    // Makes sure there is a pop before the child at all. A missing one would be npos, the largest
    // value, which the next comparison would accept.
    EXPECT_LT(out.rfind(kPop, child), child);
    EXPECT_GT(out.rfind(kPop, child), out.rfind(kPush, child));
    EXPECT_NE(out.find(kPush, child), std::string::npos);

    game.send("\x1b[50u\x1b[13u");  // 2, Enter: the story, then its pause
    ASSERT_TRUE(game.waitForText(kStoryEnd, 5)) << game.mirror().text();
    game.waitQuiet();
    // The second field is one plus the modifier bits, so 1 is none and 2 is Shift; ":3" marks a
    // release, and without it the event is a press. Only the press may end the pause.
    game.send("\x1b[57441;1:3u");  // Shift released: no key
    game.waitQuiet(400);
    EXPECT_TRUE(screenContains(game.mirror(), kStoryEnd)) << "still the pause";
    game.send("\x1b[57441;2u");  // Shift pressed alone
    ASSERT_TRUE(game.waitForText(kTitleMenuLast, 5)) << game.mirror().text();
    game.waitQuiet();
    // The menu's prompt must stand alone: the Shift that ended the pause is used up by it and
    // leaves no character in the answer.
    EXPECT_EQ(game.mirror().rowText(game.mirror().cursorRow()), "?") << "nothing typed";
    game.send("\x1b[51u\x1b[13u");  // 3, Enter
    const auto status = game.waitExit(5);
    std::filesystem::remove_all(path);
    ASSERT_TRUE(status.has_value()) << game.mirror().text();
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    // The push for the start and the one after the child are both matched, so the terminal's stack
    // is as deep as it was before the game.
    EXPECT_EQ(countOf(game.output(), kPush), countOf(game.output(), kPop));
    EXPECT_GT(game.output().rfind(kPop), game.output().rfind(kPush));
}

TEST(KeyboardProtocol, EveryWayOutPopsTheFlags) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
        game.answerKeyboardQuery();
        ASSERT_TRUE(game.waitForText(kNameQuestion, 5));
        kill(game.pid(), signal);
        // The pop is awaited in the raw output, since the screen's text does not show it.
        ASSERT_TRUE(game.waitFor(
            [&game](const VtermMirror&) { return game.output().rfind(kPop) != std::string::npos; },
            5))
            << strsignal(signal);
        EXPECT_GT(game.output().rfind(kPop), game.output().rfind(kPush)) << strsignal(signal);
    }
    // The break and an error report end by the console's own way out.
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/nonexistent/command.com"});
    game.answerKeyboardQuery();
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5));
    // Key 99 is "c" and 5 is one plus 4 for Ctrl. Under this protocol the break comes as a
    // sequence and not as byte 3, so the game has to recognise it itself; 107 below is "k".
    game.send("\x1b[99;5u");  // Ctrl+C
    ASSERT_TRUE(game.waitForText(kReportEnd, 5)) << game.mirror().text();
    game.waitQuiet(400);
    game.send("\x1b[107u");
    ASSERT_TRUE(game.waitExit(5).has_value());
    EXPECT_GT(game.output().rfind(kPop), game.output().rfind(kPush));
}

TEST(KeyboardProtocol, ATerminalThatDoesNotSpeakItGetsNothingPushed) {
    // No answer to the keyboard query is set up here, which makes this a terminal without the
    // protocol.
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
    ASSERT_NO_FATAL_FAILURE(toTitleMenu(game));
    game.send("3\r");
    ASSERT_TRUE(game.waitExit(5).has_value());
    // Only the start of the push is searched for, so a push with any other flags would be caught
    // too.
    EXPECT_EQ(game.output().find("\x1b[>"), std::string::npos);
    EXPECT_EQ(game.output().find(kPop), std::string::npos);
}

// rxvt-unicode as it names its colours with the default settings: black text on white.
constexpr const char* kRxvtColours = "COLORFGBG=0;default;15";
// OSC 12 sets the cursor's colour, here by number, and the bell character ends it. The own colour
// 0 is the first field of COLORFGBG above, the text colour.
constexpr std::string_view kGameCursor = "\x1b]12;7\x07";
constexpr std::string_view kOwnCursor = "\x1b]12;0\x07";

// Whether the last cursor colour that `output` sets is rxvt-unicode's own, set after the
// game's.
testing::AssertionResult ownCursorColourLast(const std::string& output) {
    const std::size_t game = output.find(kGameCursor);
    // Searches for the common start of both sequences, so a last setting to some third colour
    // fails as well. Game, own passes; game, own, game does not.
    const std::size_t last = output.rfind("\x1b]12;");
    if (game == std::string::npos) return testing::AssertionFailure() << "no colour set";
    if (last == std::string::npos || output.compare(last, kOwnCursor.size(), kOwnCursor) != 0 ||
        last < output.rfind(kGameCursor))
        return testing::AssertionFailure() << "the terminal's own colour not given back last";
    return testing::AssertionSuccess();
}

TEST(CursorColour, RxvtUnicodeGetsACursorThatShowsAndItsOwnBackAtEveryEnd) {
    {
        PtySession game(STREETFOX_BINARY,
                        {"COMSPEC=/bin/true", "TERM=rxvt-unicode-256color", kRxvtColours});
        ASSERT_TRUE(game.waitForText("Kerropas nimesi", 5));
        // The colour is set before the first text, so the cursor shows from the first question on.
        EXPECT_LT(game.output().find(kGameCursor), game.output().find("Kerropas"));
        game.send("Testi\r");
        ASSERT_TRUE(game.waitForText("3 = Poistu", 10));
        game.waitQuiet();
        // Given back around the interpreter, and set again for the game.
        EXPECT_LT(game.output().rfind(kOwnCursor), game.output().rfind(kGameCursor));
        game.send("3\r");
        ASSERT_TRUE(game.waitExit(5).has_value());
        EXPECT_TRUE(ownCursorColourLast(game.output()));
    }
    // These signals end the game at its first question, without its normal way out through the
    // menu, and the colour must still be given back last.
    for (const int signal : {SIGTERM, SIGHUP}) {
        PtySession game(STREETFOX_BINARY,
                        {"COMSPEC=/bin/true", "TERM=rxvt-unicode-256color", kRxvtColours});
        ASSERT_TRUE(game.waitForText("Kerropas nimesi", 5));
        kill(game.pid(), signal);
        ASSERT_TRUE(game.waitExit(5).has_value());
        EXPECT_TRUE(ownCursorColourLast(game.output())) << strsignal(signal);
    }
    // A stop gives it back to the shell; the continue sets it again.
    Shell shell("sh", {"TERM=rxvt-unicode-256color", kRxvtColours});
    const pid_t game = shell.start();
    ASSERT_GT(game, 0);
    ASSERT_TRUE(shell.session.waitForText("Kerropas nimesi", 5));
    kill(game, SIGTSTP);
    ASSERT_TRUE(shell.session.waitForText("PROMPT>", 5));
    shell.session.waitQuiet();
    // The game is only stopped here, not ended, yet the shell must already have its own cursor
    // colour.
    EXPECT_TRUE(ownCursorColourLast(shell.session.output()));
    shell.session.send("fg\r");
    ASSERT_TRUE(shell.session.waitForText("Kerropas nimesi", 5));
    shell.session.waitQuiet();
    // The last setting is the game's again, later than the one that gave the colour back at the
    // stop.
    EXPECT_GT(shell.session.output().rfind(kGameCursor), shell.session.output().rfind(kOwnCursor));
}

TEST(CursorColour, OtherTerminalsKeepTheirOwnCursor) {
    // Each terminal lacks one of the two things needed: xterm names its colours but is not
    // rxvt-unicode, and rxvt-unicode here names none.
    for (const char* term : {"TERM=xterm-256color", "TERM=rxvt-unicode-256color"}) {
        // rxvt-unicode with colours it does not name leaves nothing to give back.
        const char* colours = std::string_view(term) == "TERM=xterm-256color"
                                  ? kRxvtColours
                                  : "COLORFGBG=default;default";
        PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true", term, colours});
        ASSERT_NO_FATAL_FAILURE(toTitleMenu(game));
        game.send("3\r");
        ASSERT_TRUE(game.waitExit(5).has_value());
        // Neither a setting nor a giving back may appear, so the common start of both is searched
        // for.
        EXPECT_EQ(game.output().find("\x1b]12;"), std::string::npos) << term;
    }
}

}  // namespace
