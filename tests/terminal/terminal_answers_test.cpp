// The terminal's answers to the game's requests on a real pseudo-terminal whose stand-in
// terminal answers late or in parts: none of them is typed, ends a pause, or reaches the shell
// after the game.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <string>

#include "support/landmarks.h"
#include "support/pty_session.h"
#include "support/shell_session.h"
#include "support/terminal_state.h"

namespace {

using testing_support::kNameQuestion;
using testing_support::kReportEnd;
using testing_support::kStoryEnd;
using testing_support::kThanks;
using testing_support::kTitleMenuLast;
using testing_support::PtySession;
using testing_support::Shell;
using testing_support::VtermMirror;

// The row of the shell's prompt after the game, below its first one on row 1; 0 when none.
int promptRowAfterGame(const VtermMirror& m) {
    for (int r = m.rows(); r > 1; --r)
        if (m.rowText(r).starts_with("PROMPT>")) return r;
    return 0;
}

// Whether the shell takes a command typed after the game as it stands: nothing the terminal
// sent is left in its input.
void expectCleanShellInput(Shell& shell, int promptRow) {
    shell.session.send("echo clean-$((6*7))\r");
    ASSERT_TRUE(shell.session.waitFor(
        [](const VtermMirror& m) { return testing_support::screenContains(m, "clean-42"); }, 5))
        << shell.session.mirror().text();
    EXPECT_EQ(shell.session.mirror().rowText(promptRow), "PROMPT> echo clean-$((6*7))")
        << shell.session.mirror().text();
}

TEST(TerminalAnswers, AnswersSlowerThanTheLimitNeverReachTheShell) {
    // The terminal answers 300 ms late, after the game has given up on each answer; the game
    // ends right after the title, its cursor report still on the way.
    Shell shell("sh", {"COMSPEC=/bin/true"});
    shell.session.answerLate(300);
    ASSERT_GT(shell.start(), 0);
    ASSERT_TRUE(shell.session.waitForText(kNameQuestion, 5)) << shell.session.mirror().text();
    shell.session.send("Testi\r");
    ASSERT_TRUE(shell.session.waitForText(kTitleMenuLast, 5)) << shell.session.mirror().text();
    shell.session.send("3\r");
    ASSERT_TRUE(
        shell.session.waitFor([](const VtermMirror& m) { return promptRowAfterGame(m); }, 5))
        << shell.session.mirror().text();
    shell.session.waitQuiet(600);  // every late answer has been sent
    const int row = promptRowAfterGame(shell.session.mirror());
    EXPECT_EQ(shell.session.mirror().rowText(row), "PROMPT>") << shell.session.mirror().text();
    expectCleanShellInput(shell, row);
}

TEST(TerminalAnswers, AnAnswerLateAndCutInTwoIsNeverTyped) {
    // Every answer comes 150 ms late, its second half 150 ms after the first, past the limit.
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
    game.answerLate(150, 150);
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5)) << game.mirror().text();
    game.waitQuiet(400);
    game.send("Testi\r");
    ASSERT_TRUE(game.waitForText(kThanks, 5)) << game.mirror().text();
    EXPECT_EQ(game.mirror().rowText(1), std::string(kNameQuestion) + "Testi");
}

TEST(TerminalAnswers, ReportsOfModesAnEarlierProgramLeftOnDoNothing) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5)) << game.mirror().text();
    game.waitQuiet();
    // Focus in and out, an X10 mouse report, the markers of a bracketed paste around its text.
    game.send("\x1b[I\x1b[O\x1b[M !!\x1b[200~Tes\x1b[201~\x1b[<0;3;4Mti\r");
    ASSERT_TRUE(game.waitForText(kThanks, 5)) << game.mirror().text();
    EXPECT_EQ(game.mirror().rowText(1), std::string(kNameQuestion) + "Testi");
    EXPECT_EQ(game.output().find('\a'), std::string::npos) << "nothing beeped";
    ASSERT_TRUE(game.waitForText(kTitleMenuLast, 10)) << game.mirror().text();
    game.send("2\r");
    ASSERT_TRUE(game.waitForText(kStoryEnd, 5)) << game.mirror().text();
    game.waitQuiet();
    // In the story's pause, which any key ends, a report is no key.
    game.send("\x1b[I\x1b[O");
    game.waitQuiet(400);
    EXPECT_TRUE(testing_support::screenContains(game.mirror(), kStoryEnd)) << game.mirror().text();
    game.send("k");
    EXPECT_TRUE(game.waitForText(kTitleMenuLast, 5)) << game.mirror().text();
}

TEST(TerminalAnswers, ASignalWhileAnswersAreOwedLeavesThemOutOfTheShell) {
    // The terminal is 150 ms away. A signal comes while the game waits for answers: at the
    // start's query (a stop, then fg) and in the end's drain (an ending signal).
    constexpr std::string_view kQuery = "\x1b[?u\x1b[c";
    constexpr std::string_view kDrain = "\x1b[<u\x1b[c";
    struct Case {
        std::string_view waitedFor;
        int signal;
    };
    for (const Case c : {Case{kQuery, SIGTSTP}, Case{kDrain, SIGTERM}, Case{kDrain, SIGTSTP}}) {
        const std::string what = std::string(strsignal(c.signal)) +
                                 (c.waitedFor == kQuery ? " at the start" : " at the end");
        Shell shell("bash");
        shell.session.answerKeyboardQuery();
        shell.session.answerLate(150);
        const std::size_t before = shell.session.output().size();
        const pid_t game = shell.start();
        ASSERT_GT(game, 0) << what;
        if (c.waitedFor == kDrain) {
            ASSERT_TRUE(shell.session.waitForText(kNameQuestion, 5)) << what;
            shell.session.waitQuiet(400);
            shell.session.send("\x03");  // the break, then a key ends the run
            ASSERT_TRUE(shell.session.waitForText(kReportEnd, 5)) << what;
            shell.session.waitQuiet(400);
            shell.session.send("k");
        }
        ASSERT_TRUE(shell.session.waitFor(
            [&](const VtermMirror&) {
                return shell.session.output().find(c.waitedFor, before) != std::string::npos;
            },
            5))
            << what;
        kill(game, c.signal);
        if (c.signal == SIGTSTP && c.waitedFor == kQuery) {
            ASSERT_TRUE(shell.session.waitForText("PROMPT>", 5)) << what;
            shell.session.waitQuiet(600);
            shell.session.send("fg\r");
            ASSERT_TRUE(shell.session.waitForText(kNameQuestion, 5))
                << what << "\n"
                << shell.session.mirror().text();
            shell.session.waitQuiet(400);
            shell.session.send("\x03");
            ASSERT_TRUE(shell.session.waitForText(kReportEnd, 5)) << what;
            shell.session.waitQuiet(400);
            shell.session.send("k");
        }
        ASSERT_TRUE(
            shell.session.waitFor([](const VtermMirror& m) { return promptRowAfterGame(m); }, 5))
            << what << "\n"
            << shell.session.mirror().text();
        shell.session.waitQuiet(600);  // every late answer has been sent
        if (c.signal == SIGTSTP && c.waitedFor == kDrain) {
            // Stopped in the end's drain; brought back, it ends.
            shell.session.send("fg\r");
            // The terminal is read meanwhile: the game's last output must never wait for room.
            ASSERT_TRUE(testing_support::waitUntil(5,
                                                   [&] {
                                                       shell.session.waitQuiet(0);
                                                       return kill(game, 0) != 0;
                                                   }))
                << what << ", the game in state " << testing_support::stateOf(game) << "\n"
                << shell.session.mirror().text();
            shell.session.waitQuiet(600);
        }
        SCOPED_TRACE(what);
        expectCleanShellInput(shell, promptRowAfterGame(shell.session.mirror()));
    }
}

}  // namespace
