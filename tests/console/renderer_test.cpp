/*
 * Drives a console on a scripted platform and checks the bytes it writes by playing them into a
 * terminal emulator, whose screen must then equal the console's own screen model. The emulator
 * keeps its state from one sync to the next, so where the two are compared it has to receive every
 * byte, in order. Some tests read the raw output instead, to bound its size or look for control
 * characters. The later ones change the terminal itself: windows too small or very large, wrapping
 * at once in the last column, and erasing without the background colour.
 */
#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>

#include "console/console.h"
#include "support/screen_text.h"
#include "support/scripted_platform.h"
#include "support/vterm_mirror.h"

namespace {

using console::operator""_cp;
using testing_support::mirrorShows;
using testing_support::VtermMirror;

// The console is built on the platform, so the platform has to be declared before it. Each test
// gets a fresh fixture, and with it an empty emulator and an empty output.
struct RendererTest : testing::Test {
    console::ScriptedPlatform platform;
    console::Console con{platform};
    VtermMirror mirror;

    // Feeds what the console wrote since the last call to the emulator.
    void sync() {
        // Clearing the output after the feed keeps the next sync from playing the same bytes
        // twice. A test that calls clearOutput() itself drops bytes the emulator has not seen, and
        // can no longer compare the two screens.
        mirror.feed(platform.output());
        platform.clearOutput();
    }
};

TEST_F(RendererTest, TheTerminalShowsTheModelAfterEveryOperation) {
    const std::pair<int, int> colours[] = {{15, 0}, {14, 0}, {20, 0}, {10, 1}, {7, 4}, {15, 4}};
    con.clearScreen();
    sync();
    ASSERT_TRUE(mirrorShows(mirror, con.screen()));
    int step = 0;
    for (int line = 0; line < 40; ++line) {
        const auto [fg, bg] = colours[static_cast<std::size_t>(line) % std::size(colours)];
        con.setColour(fg, bg);
        con.printText("Rahavarannot sinulla ovat:"_cp);
        con.printNumber(static_cast<float>(line * 125));
        con.printLine("mk! ▀▄█─■ äöÄ"_cp);
        // A rule of exactly 80 characters fills its row, so the line end after it is drawn from a
        // full row. The literal converts to one byte per character, which is why its first byte
        // can be repeated.
        if (line % 7 == 3) con.printLine(std::string(80, "─"_cp[0]));
        // These 150 characters fill one row and 70 columns of another, with no line end, so the
        // next pass starts printing from the middle of a row.
        if (line % 9 == 5) con.printText(std::string(150, 'w'));
        sync();
        ASSERT_TRUE(mirrorShows(mirror, con.screen()))
            << "after line " << line << " step " << ++step;
    }
    // Row 25 lies below the area that scrolls. The clear that follows has to wipe it too, and in
    // the new colours.
    con.locate(25, 70);
    con.printText("row 25");
    con.setColour(15, 4);
    con.clearScreen();
    sync();
    ASSERT_TRUE(mirrorShows(mirror, con.screen()));
}

TEST_F(RendererTest, TheEchoOfAnAnswerAndTheCursorFollowTheModel) {
    con.clearScreen();
    con.setColour(11);
    con.locate(23, 1);
    // Each burst of keys is checked once the console has drawn it.
    const std::string bursts[] = {"abc",  "\x12XY", "\x1b[D\x1b[D",    "\x05", std::string(90, 'z'),
                                  "\x14", "\x15",   "\x01\x02\x1a\x7f"};
    for (const std::string& burst : bursts) platform.type(burst);
    // No burst holds a carriage return, so the answer is never finished: askLine is left through
    // ScriptExhausted once the keys run out, and the screen is compared with the edit still open.
    try {
        con.askLine("?");
    } catch (const console::ScriptExhausted&) {
    }
    sync();
    EXPECT_TRUE(mirrorShows(mirror, con.screen()));
}

TEST_F(RendererTest, ControlCodeGlyphsNeverReachTheTerminalAsControlCharacters) {
    con.clearScreen();
    std::string all;
    // Code 0 is left out. The other 255 fill three rows and 15 columns of a fourth.
    for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
    con.printLine(all);
    // A reference to the platform's own output, so the scan has to come before sync(), which
    // clears it.
    const std::string& out = platform.output();
    // Outside escape sequences, no byte below 0x20 other than the renderer's own moves.
    std::size_t i = 0;
    while (i < out.size()) {
        // Read as unsigned, since glyph bytes from 0x80 up could otherwise be negative and fail
        // the test for 0x20.
        const auto b = static_cast<unsigned char>(out[i]);
        if (b == 0x1b) {
            ++i;
            if (i < out.size() && out[i] == '[') {
                // The bracket has to be stepped over first: it is 0x5b, itself within the range of
                // final bytes, and would end the search at once.
                ++i;
                while (i < out.size() && (out[i] < 0x40 || out[i] > 0x7e)) ++i;
            }
            // Steps past the last byte of the sequence: the 'r' of "\x1b[1;24r", or the 7 of a
            // two-byte "\x1b" "7".
            ++i;
            continue;
        }
        EXPECT_TRUE(b >= 0x20 || b == '\r' || b == '\n') << "byte " << int(b) << " at " << i;
        ++i;
    }
    sync();
    EXPECT_TRUE(mirrorShows(mirror, con.screen()));
}

TEST_F(RendererTest, RandomOperationsKeepTheTerminalExact) {
    // A fixed seed repeats the same operations on each run of a build, so the number in a failure
    // message leads back to the same operation.
    std::mt19937 random(20261223);
    con.clearScreen();
    for (int i = 0; i < 600; ++i) {
        switch (random() % 8) {
            case 0:
                // Both ranges stay within what the screen accepts: foregrounds 0 to 31, the upper
                // half blinking, and backgrounds 0 to 7.
                con.setColour(static_cast<int>(random() % 32), static_cast<int>(random() % 8));
                break;
            case 1:
                // Rows and columns count from 1. Row 25 is included, so text also lands below the
                // scrolling area, and line ends are made from there.
                con.locate(static_cast<int>(random() % 25) + 1,
                           static_cast<int>(random() % 80) + 1);
                break;
            case 2:
                // The length runs from 0 to 99, which covers the empty line and lines longer than
                // a row, and the character may be any byte, control codes included.
                con.printLine(std::string(random() % 100, static_cast<char>(random() % 256)));
                break;
            case 3:
                con.printNumber(static_cast<float>(random() % 100000) / 10.0f);
                break;
            case 4:
                // About one operation in 80 clears the screen, some seven in the whole run, so
                // that text has time to pile up and scroll in between.
                if (random() % 10 == 0) con.clearScreen();
                break;
            default:
                // Codes 32 to 121, which is plain ASCII from the blank to 'y'. With three of the
                // eight choices falling here, unfinished rows are common.
                con.printText(std::string(random() % 30, static_cast<char>(32 + random() % 90)));
                break;
        }
        sync();
        // Compared after each operation rather than at the end, because a later clear or scroll
        // could hide a wrong cell.
        ASSERT_TRUE(mirrorShows(mirror, con.screen())) << "operation " << i;
    }
}

TEST_F(RendererTest, AnUnchangedScreenCostsNothingAndAnEchoLittle) {
    con.clearScreen();
    con.printLine("Taitaa olla aika kerätä rahaa! Mistä aloitat?"_cp);
    // Drops what drawing the setup cost, so that the sizes below count only what comes after. The
    // emulator is not used in this test.
    platform.clearOutput();
    con.selectTextMode();
    EXPECT_EQ(platform.output().size(), 0u);
    platform.type("1");
    try {
        con.askLine("?");
    } catch (const console::ScriptExhausted&) {
    }
    // The prompt's drawing ends by showing the cursor; what follows is the echo of the "1".
    const std::string& out = platform.output();
    const std::size_t shown = out.find("\x1b[?25h");
    ASSERT_NE(shown, std::string::npos);
    // The sequence that shows the cursor is six bytes long, so this keeps what follows it. An echo
    // of exactly "1" means that no colour change or cursor move was sent with the character.
    const std::string echo = out.substr(shown + 6);
    EXPECT_EQ(echo, "1");
    EXPECT_LE(echo.size(), 16u);
}

TEST_F(RendererTest, AScrollOfTheTextAreaIsARealScroll) {
    con.clearScreen();
    // The line end on row 24 already scrolls once here, which leaves the cursor on an empty row
    // 24. The next line is therefore printed there and scrolls again.
    for (int r = 1; r <= 24; ++r) con.printLine("line " + std::to_string(r) + std::string(60, '.'));
    platform.clearOutput();
    con.printLine("one more");
    // This sequence limits scrolling to rows 1 to 24, so the terminal can move the text itself
    // while row 25 stays in place.
    EXPECT_NE(platform.output().find("\x1b[1;24r"), std::string::npos);
    // Each row printed above holds at least 66 characters, so painting even one of them again
    // would break the limit of 60 bytes.
    EXPECT_LT(platform.output().size(), 60u) << "no repaint of the scrolled rows";
}

TEST_F(RendererTest, AfterAChildTheNextChangeRedrawsTheWholeScreen) {
    con.clearScreen();
    con.printLine("before");
    sync();
    // The script clears the display, leaves red text on row 1 and parks the cursor at row 5,
    // column 5, the same position as the pair given beside it.
    platform.setChild(
        {console::ChildStart::Ran, "\x1b[H\x1b[2J\x1b[31mgarbage\x1b[5;5H", std::pair{5, 5}, 0});
    con.runChildProgram("pixel.exe");
    sync();
    EXPECT_EQ(mirror.rowText(1), "garbage") << "what the child showed stays until the game draws";
    con.printLine("after");
    sync();
    // Drawing just the new line would not be enough: the child's red text also has to be gone for
    // the screens to match.
    EXPECT_TRUE(mirrorShows(mirror, con.screen()));
}

TEST_F(RendererTest, AChildsTextLeftWithTheCursorOnRow25IsScrolledOnceAndNotPaintedOver) {
    con.clearScreen();
    con.printLine("name");
    con.printLine("Kiitos...");
    sync();
    // The second text starts in column 70 of row 25 and is five characters long, so the cursor
    // ends in column 75, as the pair says.
    platform.setChild(
        {console::ChildStart::Ran, "\x1b[10;5Hchild10\x1b[25;70Hchild", std::pair{25, 75}, 0});
    con.runChildProgram("pixel.exe");
    // Returning to text mode with the cursor on row 25 scrolls the text area by one row:
    // "Kiitos..." goes from row 2 to row 1 and "child10" from row 10 to row 9. A second scroll, or
    // a repaint from the model, would fail the rows checked below.
    con.selectTextMode();
    sync();
    EXPECT_EQ(mirror.rowText(1), "Kiitos...") << mirror.text();
    EXPECT_EQ(mirror.rowText(9), "    child10") << mirror.text();
    // Row 25 is outside the text area, which alone scrolls.
    EXPECT_EQ(mirror.rowText(25), std::string(69, ' ') + "child") << mirror.text();
    EXPECT_EQ(con.screen().cursorRow(), 24);
    con.printLine("after");
    sync();
    EXPECT_TRUE(mirrorShows(mirror, con.screen()));
}

}  // namespace

namespace {

TEST_F(RendererTest, ATooSmallWindowShowsANoticeAndGrowingBackRepaintsExactly) {
    con.setColour(15, 4);
    con.clearScreen();
    con.printLine("Jee! Rahasi riittävät"_cp);
    sync();
    platform.resize({20, 60});
    // The times put the events in order: the keys arrive in the small window, then it grows back,
    // and only then does the carriage return end the answer.
    platform.type("ab", 2'000'000);
    platform.resize({25, 80}, 3'000'000);
    platform.type("\r", 4'000'000);
    // The answer is typed while the window is too small; nothing of it is lost.
    EXPECT_EQ(con.askLine("?"), "ab");
    sync();
    EXPECT_TRUE(mirrorShows(mirror, con.screen()));
    // No text is written in the bottom right corner, so its background can come only from the
    // clearing of the screen.
    EXPECT_EQ(mirror.cell(25, 80).background, 4) << "the repaint clears in the screen's colours";
}

TEST_F(RendererTest, TheNoticeNamesBothSizes) {
    // Sizes are given as rows, then columns, while the notice names columns first: {10, 40} reads
    // as 40×10. The first expected line is exactly 40 columns wide.
    platform.resize({10, 40});
    platform.type("k");
    con.clearScreen();
    con.pause(0);
    sync();
    const std::vector<std::string> rows = {"Ikkuna on liian pieni (40×10): Streetfox",
                                           "tarvitsee 80×24.",
                                           "The window is too small (40×10):",
                                           "Streetfox needs 80×24.",
                                           "",
                                           ""};
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(mirror.rowText(r), rows[static_cast<std::size_t>(r - 1)])
            << "row " << r << ", wrapped on words in the 40 columns";
    // The output was emptied by the sync above, so anything found in it now would have been
    // written by this line.
    con.printLine("drawn in memory only");
    EXPECT_EQ(platform.output(), "") << "nothing is drawn while the window is too small";
}

// The notice as a terminal shows it; its lines in narrower windows are tested with the notice.
TEST(SizeNotice, EveryLineStandsWholeInAWindowAsWideAsTheNotice) {
    const std::string fi = "Ikkuna on liian pieni (";
    const std::string en = "The window is too small (";
    const std::string legendFi = "Ctrl+T piilottaa näppäinrivin, jolloin 24 riviä riittää.";
    const std::string legendEn = "Ctrl+T hides the key legend; then 24 rows will do.";
    struct Case {
        console::WindowSize window;
        bool legend;  // the key legend is on: the game needs 25 rows
        std::vector<std::string> lines;
    };
    // The windows are one column short, one row short, one row short only because of the legend,
    // and last a window whose four rows just hold the four lines, the longest of them 56 columns
    // wide.
    const Case cases[] = {
        {{24, 79},
         false,
         {fi + "79×24): Streetfox tarvitsee 80×24.", en + "79×24): Streetfox needs 80×24."}},
        {{23, 80},
         false,
         {fi + "80×23): Streetfox tarvitsee 80×24.", en + "80×23): Streetfox needs 80×24."}},
        {{24, 80},
         true,
         {fi + "80×24): Streetfox tarvitsee 80×25.", en + "80×24): Streetfox needs 80×25.",
          legendFi, legendEn}},
        {{4, 57},
         true,
         {fi + "57×4): Streetfox tarvitsee 80×25.", en + "57×4): Streetfox needs 80×25.", legendFi,
          legendEn}},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.window.columns) + "x" +
                                 std::to_string(c.window.rows) + (c.legend ? " legend" : "");
        console::ScriptedPlatform platform;
        console::Console con{platform};
        // The emulator has to be as large as the window, or its own wrapping would break the lines
        // in other places than the notice does.
        VtermMirror mirror(c.window.rows, c.window.columns);
        // Ctrl+T switches the legend on. It is typed before the window changes, so the notice
        // already counts 25 rows as needed.
        if (c.legend) platform.type("\x14");
        platform.resize(c.window);
        platform.type("\r");
        EXPECT_EQ(con.askLine("?"), "") << name;
        mirror.feed(platform.output());
        // Goes on to the last row of the window, so that rows below the notice are checked to be
        // empty.
        for (int row = 1; row <= c.window.rows; ++row) {
            const std::size_t i = static_cast<std::size_t>(row - 1);
            EXPECT_EQ(mirror.rowText(row), i < c.lines.size() ? c.lines[i] : "")
                << name << ", row " << row;
        }
        EXPECT_FALSE(mirror.cursorVisible()) << name;
    }
}

}  // namespace

namespace {

// A terminal that wraps at once when a character is written in the last column, instead of
// holding the wrap until the next character: the emulator is fed one piece at a time, and a
// character written in column 80 is followed by a carriage return and a line feed, which move
// the cursor where such a terminal has it (scrolling at the bottom margin).
void feedWrappingAtOnce(VtermMirror& mirror, const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t end = i + 1;
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // An escape sequence is taken as one piece, so that its letters and digits are not
        // mistaken for characters written on the screen.
        if (lead == 0x1b && end < bytes.size()) {
            if (bytes[end] == '[') {
                ++end;
                while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
            }
            ++end;
        } else if (lead >= 0xC0) {
            // The lead byte gives the length of a UTF-8 character: 0xE2, which starts "─", means
            // three bytes, and 0xC3, which starts "ä", means two.
            end = i + (lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2);
        }
        // A sequence cut off at the end of the output must not reach past it.
        end = std::min(end, bytes.size());
        const bool printable = lead >= 0x20 && lead != 0x7f && lead != 0x1b;
        // Has to be read before the feed. Afterwards the emulator's cursor stands in column 80
        // both for a character written in column 79 and for one written in column 80, and only the
        // second may wrap.
        const bool inLastColumn = mirror.cursorColumn() == console::kColumns;
        mirror.feed(std::string_view(bytes).substr(i, end - i));
        if (printable && inLastColumn) mirror.feed("\r\n");
        i = end;
    }
}

TEST(RendererOnATerminalThatWrapsAtOnce, MovesAfterAFullRowDoNotDependOnThePendingWrap) {
    console::ScriptedPlatform platform;
    console::Console con{platform};
    VtermMirror mirror;
    auto sync = [&] {
        feedWrappingAtOnce(mirror, platform.output());
        platform.clearOutput();
    };
    con.clearScreen();
    sync();
    // Full rows, lines longer than a row, and text right after them, up and down the screen.
    for (int line = 0; line < 30; ++line) {
        con.setColour(10 + line % 6, line % 3);
        con.printLine(std::string(80, static_cast<char>('a' + line % 26)));
        // Runs of 0, 40, 80, 120 and 160 dashes. Those of 80 and 160 end exactly at the edge, so
        // the "x" after them starts from a full row.
        con.printText(std::string(static_cast<std::size_t>(line % 5) * 40, '-'));
        con.printLine("x" + std::to_string(line));
        if (line % 4 == 1) {
            // The two letters fill columns 79 and 80, and the cursor is moved away directly
            // afterwards. On this terminal it has already gone down a row by then, so a move
            // counted from the old position would land wrong.
            con.locate(line % 20 + 1, 79);
            con.printText("yz");
            con.locate(line % 20 + 2, 3);
            con.printText("after");
        }
        sync();
        ASSERT_TRUE(mirrorShows(mirror, con.screen())) << "after line " << line;
    }
    // An answer echoed to the end of its row, edited back and forth.
    con.locate(20, 1);
    // The row is filled to its end or beyond, then two left arrows lead back before one more
    // letter is typed.
    const std::string bursts[] = {"\x12", std::string(79, 'e'), "\x1b[D", "\x1b[D", "f"};
    for (const std::string& burst : bursts) platform.type(burst);
    try {
        con.askLine("?");
    } catch (const console::ScriptExhausted&) {
    }
    sync();
    EXPECT_TRUE(mirrorShows(mirror, con.screen()));
}

// A terminal that erases with its own colours, not the current background (GNU screen by
// default): what it erases is filled with 'Z's here, so that a cell the renderer does not draw
// again shows.
std::string asTerminalWithoutBackgroundErase(const std::string& bytes) {
    std::string out;
    auto fillRows = [&out](int first, int last) {
        // Saves the cursor and colours, then resets the colours, so that the filling does not
        // disturb what the renderer believes about the terminal. The literal is split because
        // "\x1b7" would be read as one longer hexadecimal escape.
        out +=
            "\x1b"
            "7\x1b[0m";
        for (int r = first; r <= last; ++r)
            out += "\x1b[" + std::to_string(r) + ";1H" + std::string(console::kColumns, 'Z');
        out +=
            "\x1b"
            "8";
    };
    for (std::size_t i = 0; i < bytes.size();) {
        if (bytes.compare(i, 4, "\x1b[2J") == 0) {
            out += "\x1b[2J";
            fillRows(1, console::kRows);
            i += 4;
            continue;
        }
        std::size_t j = i + 2;
        if (bytes.compare(i, 2, "\x1b[") == 0) {
            while (j < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[j]))) ++j;
            if (j < bytes.size() && bytes[j] == 'S') {
                const std::string count = bytes.substr(i + 2, j - i - 2);
                // A scroll sequence without a number means one row.
                const int n = count.empty() ? 1 : std::stoi(count);
                out.append(bytes, i, j + 1 - i);
                // Scrolling up by n empties the last n rows of the text area: with 24 rows, n = 1
                // fills row 24 and n = 2 fills rows 23 and 24. This counts on the scrolling
                // margins being those of the text area.
                fillRows(console::kTextAreaRows - n + 1, console::kTextAreaRows);
                i = j + 1;
                continue;
            }
        }
        // Everything else passes through byte by byte, other escape sequences included.
        out += bytes[i++];
    }
    return out;
}

// Tells the console that erased cells do not take the current background, which matches what the
// function above makes of its output.
struct WithoutBackgroundErase : console::ScriptedPlatform {
    bool erasesWithBackground() override { return false; }
};

TEST(RendererWithoutBackgroundErase, EveryErasedCellIsDrawnInItsColour) {
    WithoutBackgroundErase platform;
    console::Console con(platform);
    VtermMirror mirror;
    auto sync = [&] {
        mirror.feed(asTerminalWithoutBackgroundErase(platform.output()));
        platform.clearOutput();
    };
    con.setColour(15, 4);
    con.clearScreen();  // red to the edges
    sync();
    ASSERT_TRUE(mirrorShows(mirror, con.screen()));
    con.setColour(7, 0);
    con.clearScreen();  // black, even on a terminal whose own background is light
    for (int line = 0; line < 30; ++line) {
        con.setColour(line % 2 ? 14 : 10, line % 3);
        con.printLine("Rivi " + std::to_string(line));  // scrolls from line 24 on
        sync();
        // A cell that was erased but not drawn again still holds a 'Z' in default colours, and
        // fails here even where it should look blank.
        ASSERT_TRUE(mirrorShows(mirror, con.screen())) << "after line " << line;
    }
}

// A window of any size, as an ssh client may report it.
struct WindowOfItsOwn : WithoutBackgroundErase {
    console::WindowSize window;
    console::WindowSize windowSize() override { return window; }
};

TEST(RendererWithoutBackgroundErase, AWindowLargerThanAScreenCostsNoMoreThanAScreensWorth) {
    for (const console::WindowSize size :
         {console::WindowSize{2000, 2000}, console::WindowSize{65535, 65535}}) {
        WindowOfItsOwn platform;
        // Set before the console is built, so that the console does not start from another size.
        platform.window = size;
        console::Console con(platform);
        con.setColour(15, 4);
        con.clearScreen();
        con.printLine("Rivi");
        for (int line = 0; line < 30; ++line) con.printLine("Rivi " + std::to_string(line));
        // The output is not cleared in between, so the limit covers the clear and all 31 lines.
        // Painting the smaller window cell by cell would take at least four million bytes.
        EXPECT_LT(platform.output().size(), 64'000u) << size.rows << " x " << size.columns;
    }
    // Erased beyond what is painted, every cell has the colour where the terminal erases
    // with it.
    WindowOfItsOwn platform;
    platform.window = {130, 400};
    console::Console con(platform);
    VtermMirror mirror(130, 400);
    con.setColour(15, 4);
    con.clearScreen();
    for (int line = 0; line < 30; ++line) con.printLine("Rivi " + std::to_string(line));
    // Fed without the 'Z' filling: this emulator erases with the current background, so cells
    // beyond the painted part get their colour from the erasing alone.
    mirror.feed(platform.output());
    for (int row = 1; row <= 130; ++row)
        for (int column = 1; column <= 400; ++column)
            ASSERT_EQ(mirror.cell(row, column).background, 4) << row << "," << column;
}

}  // namespace
