// The intro in a window larger than its 80 x 25 picture: the rest of the window is painted
// black as well, not left in the terminal's own background. And the game and its intro in a
// window as large as any client can report: what they write and hold stays that of a screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "support/process_probe.h"
#include "support/pty_session.h"

namespace {

using testing_support::peakMemoryKiBOf;
using testing_support::PtySession;
using testing_support::Script;
using testing_support::VtermMirror;

TEST(IntroInALargeWindow, PaintsTheWholeWindow) {
    PtySession intro(PIXEL_BINARY, {}, 30, 100);
    const auto drawn = [](const VtermMirror& m) { return !m.rowText(20).empty(); };
    ASSERT_TRUE(intro.waitFor(drawn, 3)) << intro.mirror().text();
    const VtermMirror& m = intro.mirror();
    for (const auto& [row, column] : {std::pair{1, 81}, std::pair{1, 100}, std::pair{25, 100},
                                      std::pair{26, 1}, std::pair{30, 100}})
        EXPECT_EQ(m.cell(row, column).background, 0) << row << "," << column;
    intro.send("x");
    const auto status = intro.waitExit(2);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// The program on a terminal that says its window is 65535 x 65535 (the emulator here shows its
// top left 80 x 25 cells).
std::string inAHugeWindow(const std::string& program) {
    return "stty rows 65535 cols 65535; exec '" + program + "'";
}

TEST(HugeWindow, TheGameWithoutBackgroundEraseAsksTheNameAfterAScreensWorth) {
    // GNU screen's entry, and one that no terminfo has: both taken as lacking `bce`.
    for (const char* term : {"TERM=screen", "TERM=streetfox-unknown-terminal"}) {
        Script start(inAHugeWindow(STREETFOX_BINARY));
        PtySession game(start.path, {"COMSPEC=/bin/true", term});
        ASSERT_TRUE(game.waitForText("Kerropas nimesi", 5)) << term << "\n" << game.mirror().text();
        game.send("Testi\r");
        ASSERT_TRUE(game.waitForText("3 = Poistu", 10)) << term << "\n" << game.mirror().text();
        game.waitQuiet();
        EXPECT_LT(game.output().size(), 200'000u) << term;
        EXPECT_LT(peakMemoryKiBOf(game.pid()), 16 * 1024) << term;
        game.send("3\r");
        const auto status = game.waitExit(5);
        ASSERT_TRUE(status.has_value()) << term;
        EXPECT_EQ(WEXITSTATUS(*status), 0) << term;
    }
}

TEST(HugeWindow, TheIntrosMemoryStaysThatOfItsPicture) {
    Script start(inAHugeWindow(PIXEL_BINARY));
    PtySession intro(start.path);
    const auto drawn = [](const VtermMirror& m) { return !m.rowText(20).empty(); };
    ASSERT_TRUE(intro.waitFor(drawn, 3)) << intro.mirror().text();
    intro.waitFor([](const VtermMirror&) { return false; }, 1.5);  // frames go on
    EXPECT_LT(peakMemoryKiBOf(intro.pid()), 16 * 1024);
    EXPECT_LT(intro.output().size(), 2'000'000u);
    intro.send("x");
    const auto status = intro.waitExit(2);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

}  // namespace
