// The real game and intro on a pseudo-terminal, read through a terminal emulator.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "support/pty_session.h"

namespace {

using testing_support::PtySession;

// Compares field by field, because a termios may hold padding and extra members that a
// whole-struct memcmp would also read. Line speeds are not part of the comparison.
bool sameMode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

TEST(RealTerminal, NameIntroTitleAndQuit) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC="});
    ASSERT_TRUE(game.waitForText("Kerropas nimesi (ihan etunimi riittää..) :", 5))
        << game.mirror().text();
    // The mode must differ here, or the equality check at the end would also pass for a game that
    // never touched the terminal.
    EXPECT_FALSE(sameMode(game.mode(), game.initialMode())) << "raw mode while the game runs";
    game.send("Testi\r");
    ASSERT_TRUE(game.waitForText("Kiitos...", 5));
    // The intro draws on the alternate screen, which the title screen then replaces.
    ASSERT_TRUE(game.waitFor([](const auto&) { return true; }, 0));
    ASSERT_TRUE(game.waitForText("Tervetuloa pelaamaan Streetfoxia, Testi!", 15))
        << game.mirror().text();
    // Searches the raw output, since the switch to the alternate screen leaves no text in the
    // mirror.
    EXPECT_NE(game.output().find("\x1b[?1049h"), std::string::npos) << "the intro ran";
    EXPECT_EQ(game.mirror().rowText(6), "                             █ STREETFOX █");
    EXPECT_EQ(game.mirror().cell(6, 32).foreground, 15);
    EXPECT_EQ(game.mirror().cell(12, 1).foreground, 10);
    game.send("3\r");
    const auto status = game.waitExit(5);
    // The status is an optional, so it must hold a value before it is dereferenced, and
    // WEXITSTATUS has a meaning only when WIFEXITED is true.
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(game.mirror().rowText(3), "Web:");
    EXPECT_TRUE(game.mirror().cursorVisible());
    // The closing lines take ten rows from "Web:" in row 3 to row 12, so the cursor rests just
    // below them in row 13.
    EXPECT_EQ(game.mirror().cursorRow(), 13);
    EXPECT_TRUE(sameMode(game.mode(), game.initialMode())) << "the terminal mode is restored";
}

TEST(RealTerminal, TheTaxProposalEndsTheGameWithStatusZero) {
    // /bin/true exits at once with success when run as the interpreter, so the game goes on to the
    // title menu.
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
    ASSERT_TRUE(game.waitForText("Kerropas nimesi", 5));
    game.send("Testi\r");
    ASSERT_TRUE(game.waitForText("1 = Pelaamaan", 10));
    game.send("1\r");
    ASSERT_TRUE(game.waitForText("8 = Pois pelistä", 5));
    game.send("7\r");
    ASSERT_TRUE(game.waitForText("The Lomake:", 5));
    game.send("2\r");
    ASSERT_TRUE(game.waitForText("sinut. Kannattiko?", 5));
    game.send(" ");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    // The closing lines follow the message instead of replacing it: two rows of text and two blank
    // rows put "Web:" in row 5, against row 3 after quitting from the title.
    EXPECT_EQ(game.mirror().rowText(5), "Web:");
    EXPECT_TRUE(sameMode(game.mode(), game.initialMode()));
}

TEST(RealTerminal, AMissingInterpreterGivesTheErrorReport) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/nonexistent/command.com"});
    ASSERT_TRUE(game.waitForText("Kerropas nimesi", 5));
    game.send("Testi\r");
    ASSERT_TRUE(game.waitForText("Hit any key to return to system", 5)) << game.mirror().text();
    EXPECT_EQ(game.mirror().rowText(4),
              "Illegal function call in module STREETFX at address 1A2F:01C4");
    usleep(400'000);  // a key counts only after the report's short delay
    game.send("k");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    // The status is 0 even after the error report, so only the screen tells this ending from a
    // normal one.
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(sameMode(game.mode(), game.initialMode()));
}

TEST(RealTerminal, BreakAtTheNameQuestion) {
    PtySession game(STREETFOX_BINARY);
    ASSERT_TRUE(game.waitForText("Kerropas nimesi", 5));
    // Byte 3 is Ctrl-C. The game answers it with its own report, and the row keeps the two typed
    // letters with *Break* directly after them.
    game.send("Pe\x03");
    ASSERT_TRUE(game.waitForText("Hit any key to return to system", 5));
    EXPECT_EQ(game.mirror().rowText(1), "Kerropas nimesi (ihan etunimi riittää..) :Pe*Break*");
    usleep(400'000);  // a key counts only after the report's short delay
    game.send("k");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// Runs the game with standard input from /dev/null; gives the exit status and both outputs.
struct Redirected {
    // -1 lies outside the 0 to 255 that WEXITSTATUS gives, so it marks a status not yet collected.
    int status = -1;
    std::string out, err;
};

Redirected runWithoutTerminal() {
    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        freopen("/dev/null", "r", stdin);
        dup2(out[1], 1);
        dup2(err[1], 2);
        execl(STREETFOX_BINARY, STREETFOX_BINARY, static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and buffers inherited from
        // the test program, and 127 differs from the expected 2.
        _exit(127);
    }
    // The parent must drop its own write ends: read returns 0 only when no writer is left, so the
    // loops below would otherwise never end.
    close(out[1]);
    close(err[1]);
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
    r.status = WEXITSTATUS(status);
    return r;
}

TEST(RealTerminal, WithoutATerminalTheGameSaysSoAndExitsWithTwo) {
    const Redirected r = runWithoutTerminal();
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    EXPECT_NE(r.err.find("terminal"), std::string::npos);
}

TEST(Intro, AKeyEndsItEarlyAndTheTerminalIsAsBefore) {
    PtySession intro(PIXEL_BINARY);
    // Waits for something drawn in row 12 or 20, so that the key arrives while the intro is
    // running.
    ASSERT_TRUE(intro.waitFor(
        [](const auto& m) { return !m.rowText(12).empty() || !m.rowText(20).empty(); }, 3));
    intro.send("x");
    const auto status = intro.waitExit(2);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(sameMode(intro.mode(), intro.initialMode()));
    EXPECT_TRUE(intro.mirror().cursorVisible());
    EXPECT_NE(intro.output().find("\x1b[?1049l"), std::string::npos);
}

}  // namespace
