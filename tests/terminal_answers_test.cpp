// The terminal's answers to the game's requests on a real pseudo-terminal whose stand-in
// terminal answers late or in parts: none of them is typed, ends a pause, or reaches the shell
// after the game.
#include <gtest/gtest.h>

#include <string>

#include "support/pty_session.h"
#include "support/shell_session.h"
#include "support/terminal_state.h"

namespace {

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
    ASSERT_TRUE(shell.session.waitForText("Kerropas nimesi", 5)) << shell.session.mirror().text();
    shell.session.send("Testi\r");
    ASSERT_TRUE(shell.session.waitForText("3 = Poistu", 5)) << shell.session.mirror().text();
    shell.session.send("3\r");
    ASSERT_TRUE(
        shell.session.waitFor([](const VtermMirror& m) { return promptRowAfterGame(m); }, 5))
        << shell.session.mirror().text();
    shell.session.waitQuiet(600);  // every late answer has been sent
    const int row = promptRowAfterGame(shell.session.mirror());
    EXPECT_EQ(shell.session.mirror().rowText(row), "PROMPT>") << shell.session.mirror().text();
    expectCleanShellInput(shell, row);
}

}  // namespace
