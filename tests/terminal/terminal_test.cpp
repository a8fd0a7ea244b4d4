// The real game and intro on a pseudo-terminal, read through a terminal emulator.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "support/landmarks.h"
#include "support/pty_session.h"
#include "support/roads.h"
#include "support/terminal_state.h"
#include "support/winning_road.h"

namespace {

using testing_support::inGameMode;
using testing_support::kNameQuestion;
using testing_support::kReportEnd;
using testing_support::kThanks;
using testing_support::PtySession;
using testing_support::RoadEnd;
using testing_support::terminalRestored;
using testing_support::welcome;

// The steps run in the order of the screens, and each wait must succeed before the next key is
// sent, so a key is not typed into a screen that has yet to appear.
TEST(RealTerminal, NameIntroTitleAndQuit) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC="});
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5)) << game.mirror().text();
    EXPECT_TRUE(inGameMode(game));
    game.send("Testi\r");
    ASSERT_TRUE(game.waitForText(kThanks, 5));
    ASSERT_TRUE(game.waitForText(welcome("Testi"), 15)) << game.mirror().text();
    // The whole output is searched, not the mirror: the mirror holds just the present screen, and
    // by the title the intro's alternate screen is gone.
    EXPECT_NE(game.output().find("\x1b[?1049h"), std::string::npos) << "the intro ran";
    EXPECT_EQ(game.mirror().rowText(6), "                             █ STREETFOX █");
    // Columns count from 1: after 29 blanks the block stands in column 30, a blank in 31 and the S
    // of the title in 32.
    EXPECT_EQ(game.mirror().cell(6, 32).foreground, 15);
    EXPECT_EQ(game.mirror().cell(12, 1).foreground, 10);
    EXPECT_TRUE(inGameMode(game)) << "after the intro";
    game.send("3\r");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    // An exit status means something only after a normal exit, so this is checked before the
    // status itself.
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(game.mirror().rowText(3), "Web:");
    EXPECT_TRUE(game.mirror().cursorVisible());
    EXPECT_EQ(game.mirror().cursorRow(), 13);
    EXPECT_TRUE(terminalRestored(game));
}

TEST(RealTerminal, TheTaxProposalEndsTheGameWithStatusZero) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
    // A fatal failure inside a helper only returns from that helper. This wrapper ends the test
    // too, instead of sending the space to some earlier screen.
    ASSERT_NO_FATAL_FAILURE(testing_support::toTaxProposal(game));
    game.send(" ");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(game.mirror().rowText(5), "Web:");
    EXPECT_TRUE(terminalRestored(game));
}

TEST(RealTerminal, AMissingInterpreterGivesTheErrorReport) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/nonexistent/command.com"});
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5));
    game.send("Testi\r");
    // The report's row is read only once kReportEnd is on the screen, so a half-drawn report is
    // not compared.
    ASSERT_TRUE(game.waitForText(kReportEnd, 5)) << game.mirror().text();
    EXPECT_EQ(game.mirror().rowText(4),
              "Illegal function call in module STREETFX at address 1A2F:01C4");
    usleep(400'000);  // a key counts only after the report's short delay
    game.send("k");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(terminalRestored(game));
}

TEST(RealTerminal, BreakAtTheNameQuestion) {
    PtySession game(STREETFOX_BINARY);
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5));
    // Byte 3 is Ctrl+C. It has to show up as a break on the question's own row, after the two
    // letters typed, and the game still ends with status 0 after a key.
    game.send("Pe\x03");
    ASSERT_TRUE(game.waitForText(kReportEnd, 5));
    EXPECT_EQ(game.mirror().rowText(1), std::string(kNameQuestion) + "Pe*Break*");
    usleep(400'000);  // a key counts only after the report's short delay
    game.send("k");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(terminalRestored(game));
}

// Runs the game with standard output into a pipe and standard input from /dev/null or from a
// pseudo-terminal; gives the exit status and both outputs.
struct Redirected {
    // Stays -1 until the child has been waited for.
    int status = -1;
    std::string out, err;
};

// The checks in here are EXPECT and not ASSERT, because a fatal assertion can only return from a
// void function.
Redirected runWithoutTerminal(bool terminalInput) {
    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    int master = -1, slave = -1;
    if (terminalInput) {
        EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    }
    // The child gets its three standard descriptors replaced and becomes the game; the parent
    // collects both pipes to their ends and then reaps it.
    const pid_t pid = fork();
    if (pid == 0) {
        if (terminalInput) {
            dup2(slave, 0);
        } else {
            // Descriptor 0 is freed and taken again by the open, so the program started below
            // inherits /dev/null as its input.
            freopen("/dev/null", "r", stdin);
        }
        dup2(out[1], 1);
        dup2(err[1], 2);
        execl(STREETFOX_BINARY, STREETFOX_BINARY, static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves the test runner's buffers and exit handlers,
        // copied by fork, alone, and 127 cannot pass for the expected 2.
        _exit(127);
    }
    // The parent must give up its write ends: while it held one, the read loops below would never
    // see the end of the pipe.
    close(out[1]);
    close(err[1]);
    if (terminalInput) close(slave);
    Redirected r;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        r.out.append(buffer, static_cast<std::size_t>(n));
    while ((n = read(err[0], buffer, sizeof buffer)) > 0)
        r.err.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // The master stays open until the child has ended; closing it sooner would hang up the
    // terminal that the child has as its input.
    if (terminalInput) close(master);
    r.status = WEXITSTATUS(status);
    return r;
}

// Output is a pipe in both rounds, so the second one shows that a terminal on the input alone is
// not enough. The single newline means a message of one line.
TEST(RealTerminal, WithoutATerminalTheGameSaysSoAndExitsWithTwo) {
    for (const bool terminalInput : {false, true}) {
        const Redirected r = runWithoutTerminal(terminalInput);
        EXPECT_EQ(r.status, 2) << terminalInput;
        EXPECT_EQ(r.out, "") << terminalInput;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << terminalInput;
        EXPECT_NE(r.err.find("terminal"), std::string::npos) << terminalInput;
    }
}

TEST(Intro, AKeyEndsItEarlyAndTheTerminalIsAsBefore) {
    PtySession intro(PIXEL_BINARY);
    // Text in row 12 or row 20 shows that drawing has begun, so the key arrives while the intro
    // runs and not before it.
    ASSERT_TRUE(intro.waitFor(
        [](const auto& m) { return !m.rowText(12).empty() || !m.rowText(20).empty(); }, 3));
    intro.send("x");
    const auto status = intro.waitExit(2);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(terminalRestored(intro));
    // This sequence leaves the alternate screen, which brings back what the terminal showed before
    // the intro.
    EXPECT_NE(intro.output().find("\x1b[?1049l"), std::string::npos);
}

}  // namespace

namespace {

// Plays a whole winning game on the real program. The robbery's roll comes from the real clock,
// so the road starts with the robbery and the game begins again when the robber is knocked out.
TEST(RealTerminal, AWholeWinningGame) {
    // Each attempt starts a new process with a new terminal. Only a failed robbery leads to
    // another attempt; a different bad end fails at once, and the first win returns. Attempt 13
    // fails on the limit before it starts a game.
    for (int attempt = 1;; ++attempt) {
        ASSERT_LE(attempt, 12) << "the robbery failed twelve times running";
        PtySession game(STREETFOX_BINARY, {"COMSPEC="});
        std::string where;
        const RoadEnd end = testing_support::playWinningRoad(game, where);
        if (end == RoadEnd::RobberyFailed) continue;
        ASSERT_EQ(end, RoadEnd::Won) << "waiting for " << where;
        const auto status = game.waitExit(5);
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        // The opposite corners of the 80 by 25 screen stand for the whole background.
        EXPECT_EQ(game.mirror().cell(1, 1).background, 4);
        EXPECT_EQ(game.mirror().cell(25, 80).background, 4) << "red to the edges";
        EXPECT_EQ(game.mirror().cell(1, 1).foreground, 15);
        EXPECT_TRUE(terminalRestored(game));
        EXPECT_EQ(game.mirror().rowText(12), "") << "no closing lines after the victory";
        return;
    }
}

}  // namespace
