/*
 * Exercises the screen model by itself, with no terminal behind it: text goes in through printItem
 * and endLine, and the tests read back cells, attributes and the cursor. Rows and columns count
 * from 1, and a cursor column of 81 stands for a full row whose successor has not been started.
 * Rows 1 to 24 scroll while row 25 stays, either as ordinary cells or as the key legend. Most
 * tests clear the screen first, so that the rows they do not write are known to be blank.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "support/screen_text.h"

namespace {

using console::operator""_cp;
using console::Screen;

void printLine(Screen& s, std::string_view text) {
    s.printItem(text);
    s.endLine();
}

TEST(ScreenPrinting, AFullRuleFillsOneRowAndTheNextLineFollowsDirectly) {
    Screen s;
    s.clear();
    printLine(s, std::string(80, '-'));
    printLine(s, "next");
    EXPECT_SCREEN(s, std::string(80, '-') + "\nnext");
    // The rule took one row and "next" another. Had the full row wrapped before its line end, an
    // empty row would lie between them and the cursor would be on row 4.
    EXPECT_EQ(s.cursorRow(), 3);
    EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(ScreenPrinting, TextEndingInColumn80LeavesAFullLineForTheNextItem) {
    Screen s;
    s.clear();
    s.printItem(std::string(80, 'x'));
    // Moving down only when the next item comes is what lets a line end after 80 characters cost
    // one row instead of two.
    EXPECT_EQ(s.cursorColumn(), 81);
    s.printItem("!");
    EXPECT_SCREEN(s, std::string(80, 'x') + "\n!");
}

TEST(ScreenPrinting, AnItemThatDoesNotFitMovesToTheNextRowWhole) {
    struct Case {
        int nameLength;
        const char* lastRows;
    };
    // "Tervetuloa pelaamaan Streetfoxia, " leaves 46 columns free.
    for (const Case c : {Case{45, "!"}, Case{46, "\n!"}, Case{47, "\n!"}}) {
        Screen s;
        s.clear();
        s.printItem("Tervetuloa pelaamaan Streetfoxia, ");
        const std::string name(static_cast<std::size_t>(c.nameLength), 'n');
        s.printItem(name);
        printLine(s, "!");
        const std::string welcome = "Tervetuloa pelaamaan Streetfoxia, ";
        std::string expected;
        if (c.nameLength == 47) {
            expected = welcome + "\n" + name + "!";
        } else {
            expected = welcome + name + c.lastRows;
        }
        EXPECT_SCREEN(s, expected) << c.nameLength;
    }
}

TEST(ScreenPrinting, AnItemLongerThanARowIsCutAtColumn80) {
    Screen s;
    s.clear();
    s.locate(3, 1);
    printLine(s, std::string(100, 'a'));
    EXPECT_SCREEN(s, "\n\n\n" + std::string(80, 'a') + "\n" + std::string(20, 'a'));
    EXPECT_EQ(s.cursorRow(), 5);
}

TEST(ScreenPrinting, ANumberMovesToTheNextRowWhenItsBlanksDoNotFit) {
    Screen s;
    s.clear();
    // Three columns are free from 78 on, too few for the six characters, so the number starts on
    // row 2 with its blank in column 1 and the 5 in column 2.
    s.locate(1, 78);
    s.printItem(" 5000 ");
    EXPECT_EQ(s.cell(2, 2).code, '5');
    // From column 75 the six characters end exactly in column 80 and stay on the row.
    s.locate(4, 75);
    s.printItem(" 5000 ");
    EXPECT_EQ(s.cell(4, 76).code, '5');
    EXPECT_EQ(s.cursorColumn(), 81);
}

TEST(ScreenScrolling, EndingRow24ScrollsRows1To24AndKeepsRow25) {
    Screen s;
    s.clear();
    s.putCell(25, 1, console::Cell{'Z', 7});
    for (int r = 1; r <= 24; ++r) printLine(s, "row " + std::to_string(r));
    s.setColour(15, 1);
    printLine(s, "new");
    const auto rows = testing_support::textRows(s);
    EXPECT_EQ(rows[0], "row 3");
    EXPECT_EQ(rows[21], "row 24");
    EXPECT_EQ(rows[22], "new");
    EXPECT_EQ(rows[23], "");
    EXPECT_EQ(rows[24], "Z");
    // Bright white on blue gives 0x1F: background 1 in the high half, foreground 15 in the low
    // half.
    EXPECT_EQ(s.cell(24, 40).attr, 0x1F) << "the new row takes the current background";
    EXPECT_EQ(s.cell(25, 2).attr, 7) << "row 25 never scrolls";
    EXPECT_EQ(s.cursorRow(), 24);
}

TEST(ScreenScrolling, EndingALineOnRow25ScrollsTheTextAreaAndLandsOnRow24) {
    Screen s;
    s.clear();
    s.locate(24, 1);
    s.printItem("last");
    s.locate(25, 1);
    s.printItem("bottom");
    s.endLine();
    // The scroll lifts "last" from row 24 to row 23, "bottom" stays on row 25, and the cursor goes
    // to the emptied row 24 instead of leaving the screen.
    EXPECT_EQ(s.cursorRow(), 24);
    EXPECT_EQ(s.cell(23, 1).code, 'l');
    EXPECT_EQ(s.cell(25, 1).code, 'b');
}

TEST(ScreenColours, AttributeFollowsForegroundBackgroundAndBlink) {
    Screen s;
    EXPECT_EQ(s.attribute(), 7);
    ASSERT_TRUE(s.setColour(15, 4));
    EXPECT_EQ(s.attribute(), 0x4F);
    ASSERT_TRUE(s.setColour(14));
    EXPECT_EQ(s.attribute(), 0x4E) << "a missing background keeps the current one";
    ASSERT_TRUE(s.setColour(20));
    // 20 is 16 + 4: the 16 becomes the blink bit 0x80, the 4 is the foreground, and the background
    // 4 kept from before adds 0x40, which makes 0xC4.
    EXPECT_EQ(s.attribute(), 0xC4) << "20 is red, blinking";
    ASSERT_TRUE(s.setColour(7, 12));
    EXPECT_EQ(s.attribute(), 0x47) << "backgrounds 8 to 15 look like 0 to 7";
    EXPECT_FALSE(s.setColour(32));
    EXPECT_FALSE(s.setColour(-1));
    EXPECT_FALSE(s.setColour(1, 16));
    // Refused colours change nothing, not even the foreground 1 that came with a background out of
    // range.
    EXPECT_EQ(s.attribute(), 0x47);
}

TEST(ScreenColours, ClearingFillsAllRowsWithTheCurrentColours) {
    Screen s;
    s.setColour(15, 4);
    // Moves the cursor away from the corner, so that the checks below show that clearing brings it
    // back.
    s.locate(10, 10);
    s.clear();
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(s.cell(r, c), (console::Cell{' ', 0x4F}));
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.cursorColumn(), 1);
    s.printItem("x");
    EXPECT_EQ(s.cell(1, 1).attr, 0x4F);
}

TEST(ScreenLocate, MovesWithinTheScreenAndRefusesTheRest) {
    Screen s;
    s.clear();
    ASSERT_TRUE(s.locate(6, 42));
    s.printItem("█"_cp);
    s.endLine();
    EXPECT_EQ(s.cell(6, 42).code, 219);
    EXPECT_EQ(s.cursorRow(), 7);
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_TRUE(s.locate(25, 80));
    EXPECT_FALSE(s.locate(0, 1));
    EXPECT_FALSE(s.locate(1, 81));
    EXPECT_FALSE(s.locate(26, 1));
    s.setLegend(true);
    EXPECT_FALSE(s.locate(25, 1)) << "row 25 belongs to the legend while it is shown";
    EXPECT_TRUE(s.locate(24, 1));
}

TEST(ScreenLegend, ShowsTheKeyNumbersOnRow25AndSurvivesClearing) {
    Screen s;
    s.clear();
    s.setLegend(true);
    // Cleared a second time with the legend on: row 25 has to keep its numbers, which stand eight
    // columns apart.
    s.clear();
    EXPECT_EQ(testing_support::textRows(s)[24],
              "1       2       3       4       5       6       7       8       9       10");
    s.setLegend(false);
    EXPECT_EQ(testing_support::textRows(s)[24], "");
}

}  // namespace
