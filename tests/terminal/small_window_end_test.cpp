// A game that ends while the window is too small for it: the window showed only the size
// notice, and the last screen's text is printed after the restore, readable in the window and
// its scrollback, with the shell's prompt on a line of its own below it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "support/landmarks.h"
#include "support/pty_session.h"
#include "support/roads.h"
#include "support/terminal_state.h"

namespace {

using testing_support::kSizeNotice;
using testing_support::PtySession;

TEST(SmallWindowEnd, TheLastScreensTextFollowsTheRestore) {
    // kitty's default window, and a small one; the window shrinks at the game's last pause.
    for (const auto& [rows, columns] : {std::pair{20, 71}, std::pair{12, 40}}) {
        SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
        PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
        ASSERT_NO_FATAL_FAILURE(testing_support::toTaxProposal(game));
        game.resize(rows, columns);
        ASSERT_TRUE(game.waitForText(kSizeNotice, 5)) << game.mirror().text();
        game.waitQuiet();
        game.send(" ");
        const auto status = game.waitExit(5);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        const auto& m = game.mirror();
        // The credits end the text, and the shell's prompt comes on the line below; the
        // death's first row is broken at a blank where the window shows all of it.
        int last = rows;
        while (last > 1 && m.rowText(last).empty()) --last;
        EXPECT_EQ(m.rowText(last), "kuikkalabs@kuikkalabs.example") << m.text();
        EXPECT_EQ(m.rowText(last - 2), "E-mail:");
        EXPECT_EQ(m.cursorRow(), last + 1);
        EXPECT_EQ(m.cursorColumn(), 1);
        if (rows == 20) {
            EXPECT_EQ(m.rowText(1),
                      "Ehdotat uusia veroja. Ehdotuksesi hyväksytään ja Leppävirran köyhä");
            EXPECT_EQ(m.rowText(2), "kansa tappaa");
            EXPECT_EQ(m.rowText(3), "sinut. Kannattiko?");
        }
        EXPECT_FALSE(testing_support::screenContains(m, kSizeNotice)) << m.text();
        EXPECT_TRUE(testing_support::terminalRestored(game));
    }
}

}  // namespace
