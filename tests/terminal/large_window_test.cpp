// The intro in a window larger than its 80 x 25 picture: the rest of the window is painted
// black as well, not left in the terminal's own background.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/pty_session.h"

namespace {

using testing_support::PtySession;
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

}  // namespace
