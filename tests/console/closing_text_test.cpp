// The last screen as lines for a window too small for the game.
#include "console/closing_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::Cell;
using console::closingText;
using console::Screen;

// The bytes go into the cells as code page 437 codes, not UTF-8, so an ä has to be written as
// \x84.
void put(Screen& screen, int row, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        screen.putCell(row, static_cast<int>(i) + 1,
                       Cell{static_cast<std::uint8_t>(text[i]), 0x1F});
}

TEST(ClosingText, RowsFromTheFirstToTheLastThatHoldAnythingBrokenToTheWidth) {
    Screen screen;
    put(screen, 3, "Kun Paha Kurko on poissa");      // rows 1 and 2 are blank
    put(screen, 5, std::string(25, 'x') + " \x84");  // row 4 blank between; a code page 437 ä
    put(screen, 6, "abc   ");
    const struct {
        int width;
        std::string lines;
    } cases[] = {
        {80, "Kun Paha Kurko on poissa\r\n\r\n" + std::string(25, 'x') + " ä\r\nabc\r\n"},
        {10,
         "Kun Paha\r\nKurko on\r\npoissa\r\n\r\nxxxxxxxxxx\r\nxxxxxxxxxx\r\nxxxxx ä\r\nabc\r\n"},
        {3,
         "Kun\r\nPah\r\na\r\nKur\r\nko\r\non\r\npoi\r\nssa\r\n\r\nxxx\r\nxxx\r\nxxx\r\nxxx\r\n"
         "xxx\r\nxxx\r\nxxx\r\nxxx\r\nx ä\r\nabc\r\n"},
    };
    // At width 10 the first row breaks at spaces, as "Kun Paha Kurko" would need 14 columns. A
    // word longer than the width is cut: at width 3 the 25 x's give eight full lines, and the last
    // x shares a line with the ä.
    for (const auto& c : cases)
        EXPECT_EQ(closingText(screen, c.width), "\x1b[H\x1b[2J" + c.lines) << c.width;
    // A blank screen has no first or last row to show, so only the move home and the clear remain.
    EXPECT_EQ(closingText(Screen{}, 40), "\x1b[H\x1b[2J");
}

}  // namespace
