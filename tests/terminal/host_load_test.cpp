// The real game on a host that runs many other processes, as where it is hosted: its work
// does not grow with them, and its stops stay sound when its work would take long there. Each
// test makes a crowd of idle processes, so they run one at a time, alone (ctest's RUN_SERIAL),
// where the crowd slows no other test.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/process_probe.h"
#include "support/pty_session.h"
#include "support/shell_session.h"
#include "support/terminal_state.h"

namespace {

using testing_support::childrenOf;
using testing_support::inGameMode;
using testing_support::PtySession;
using testing_support::Script;
using testing_support::Shell;
using testing_support::stateOf;
using testing_support::VtermMirror;
using testing_support::waitUntil;

// A launcher that keeps the game in the terminal's foreground and takes no part in its stops:
// the stops and continues that a test sends are the only ones.
std::string foregroundLauncher() {
    return std::string(
               "exec perl -MPOSIX -e '$SIG{TTOU} = \"IGNORE\"; my $pid = fork; if (!$pid) { "
               "setpgid(0, 0); tcsetpgrp(0, $$); $SIG{TTOU} = \"DEFAULT\"; exec @ARGV; exit 127 } "
               "setpgid($pid, $pid); tcsetpgrp(0, $pid); waitpid($pid, 0)' ") +
           STREETFOX_BINARY;
}

TEST(JobControl, AfterAStormOfStopsAndContinuesTheLastContinueWins) {
    // On a host that runs many processes, as where the game is hosted.
    const testing_support::IdleProcesses crowd(3000);
    Script launcher(foregroundLauncher());
    PtySession session(launcher.path, {"COMSPEC=/bin/true"});
    session.modelKeyboardStack();
    ASSERT_TRUE(session.waitForText("Kerropas nimesi", 5)) << session.mirror().text();
    session.waitQuiet();
    const pid_t game = testing_support::gameUnder(session.pid());
    ASSERT_GT(game, 0);
    ASSERT_EQ(session.keyboardStackDepth(), 1);
    const auto readFor = [&](double seconds) {
        session.waitFor([](const VtermMirror&) { return false; }, seconds);
    };
    for (int i = 0; i < 200; ++i) {
        kill(game, SIGTSTP);
        readFor(0.002);
        kill(game, SIGCONT);
        readFor(0.002);
    }
    kill(game, SIGCONT);
    // The game takes the terminal back and draws its screen again.
    EXPECT_TRUE(waitUntil(5, [&] { return stateOf(game) != 'T'; })) << "left stopped";
    ASSERT_TRUE(session.waitFor([&](const VtermMirror&) { return inGameMode(session); }, 5))
        << "left in the shell's mode";
    session.waitQuiet(300);
    EXPECT_EQ(session.keyboardStackDepth(), 1) << "the keyboard flags pushed once";
    session.send("Testi\r");
    EXPECT_TRUE(session.waitForText("Kiitos...", 5)) << session.mirror().text();
    kill(game, SIGKILL);
}

TEST(JobControl, StoppedWithAWrapperTheGameWritesNothingAfterTheShellsPrompt) {
    // On a host that runs many processes, as where the game is hosted.
    const testing_support::IdleProcesses crowd(2000);
    Shell shell("bash");
    shell.session.send(std::string("sh -c '") + STREETFOX_BINARY + "; echo DONE'\r");
    ASSERT_TRUE(shell.session.waitForText("Kerropas nimesi", 5)) << shell.session.mirror().text();
    shell.session.waitQuiet();
    const std::vector<pid_t> wrappers = childrenOf(shell.session.pid());
    ASSERT_EQ(wrappers.size(), 1u);
    const pid_t game = testing_support::gameUnder(wrappers.front());
    ASSERT_GT(game, 0);
    kill(-getpgid(game), SIGTSTP);
    ASSERT_TRUE(waitUntil(5, [&] { return stateOf(game) == 'T'; }));
    ASSERT_TRUE(shell.session.waitForText("PROMPT>", 5)) << shell.session.mirror().text();
    shell.session.waitQuiet(300);
    shell.session.send("echo typed");
    EXPECT_TRUE(shell.session.waitFor(
        [](const VtermMirror& m) {
            // The shell's line of the stopped job (wrapped where the command is long) stands
            // above the prompt.
            bool stopped = false;
            for (int row = 1; row <= m.rows(); ++row) {
                if (m.rowText(row) == "PROMPT> echo typed") return stopped;
                stopped = stopped || m.rowText(row).find("Stopped") != std::string::npos;
            }
            return false;
        },
        5))
        << shell.session.mirror().text();
    shell.session.send(std::string(10, '\x7f') + "fg\r");
    ASSERT_TRUE(shell.session.waitForText("Kerropas nimesi", 5)) << shell.session.mirror().text();
    shell.session.waitQuiet();
    EXPECT_TRUE(inGameMode(shell.session));
}

// The reads the game has made when it waits at the title after the hand-over, and when it waits
// stopped after a start in the background.
struct GameReads {
    long atTitle = -1;
    long inTheBackground = -1;
};

GameReads readsOfTheGame() {
    GameReads reads;
    {
        PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
        EXPECT_TRUE(game.waitForText("Kerropas nimesi", 5));
        game.send("Testi\r");
        EXPECT_TRUE(game.waitForText("3 = Poistu", 10)) << game.mirror().text();
        game.waitQuiet();
        reads.atTitle = testing_support::readCallsOf(game.pid());
    }
    Shell shell("bash");
    const pid_t game = shell.start(" &");
    EXPECT_GT(game, 0);
    EXPECT_TRUE(waitUntil(5, [&] { return stateOf(game) == 'T'; }));
    reads.inTheBackground = testing_support::readCallsOf(game);
    kill(game, SIGKILL);
    return reads;
}

TEST(HostLoad, TheGamesWorkDoesNotGrowWithTheProcessesOfOthers) {
    const GameReads alone = readsOfTheGame();
    const testing_support::IdleProcesses crowd(2000);
    ASSERT_EQ(crowd.count(), 2000);
    const GameReads crowded = readsOfTheGame();
    EXPECT_LT(crowded.atTitle - alone.atTitle, 200)
        << "finding the interpreter's leftovers: " << alone.atTitle << " reads alone, "
        << crowded.atTitle << " beside 2000 other processes";
    EXPECT_LT(crowded.inTheBackground - alone.inTheBackground, 200)
        << "deciding whether a shell can bring it to the foreground: " << alone.inTheBackground
        << " reads alone, " << crowded.inTheBackground << " beside 2000 other processes";
}

}  // namespace
