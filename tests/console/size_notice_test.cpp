// The notice of a too-small window: wrapped on words, both languages while they fit, and the
// size needed in every window.
#include "console/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/utf8.h"

namespace {

using console::WindowSize;

// The notice's lines, each without its line end.
std::vector<std::string> noticeLines(WindowSize window, WindowSize needed, bool legend) {
    const std::string text = console::sizeNoticeLines(window, needed, legend);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        EXPECT_NE(end, std::string::npos) << "every line ends in a line end";
        // Without this, end + 1 would wrap round to 0 and the loop would start over for ever. An
        // ASSERT cannot do the job, since it returns without a value and this function returns
        // one.
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::size_t widthOf(const std::string& text) {
    std::size_t width = 0;
    // Counts characters, one column each, instead of bytes: "80×24" is six bytes long but five
    // columns wide.
    for (std::size_t i = 0; i < text.size(); ++width)
        i += console::decodeUtf8(text.substr(i)).length;
    return width;
}

TEST(SizeNotice, EveryLineInNarrowWindows) {
    struct Case {
        WindowSize window;
        bool legend;
        std::vector<std::string> lines;
    };
    // Windows are given as rows, then columns. At 55 columns the English sentence fits exactly,
    // while the Finnish one needs 57 and wraps. At 30 columns the whole notice takes eight lines,
    // so with seven rows both legend sentences go and the sizes stay.
    const Case cases[] = {
        {{20, 55},
         false,
         {"Ikkuna on liian pieni (55×20): Streetfox tarvitsee", "80×24.",
          "The window is too small (55×20): Streetfox needs 80×24."}},
        {{8, 30},
         true,
         {"Ikkuna on liian pieni (30×8):", "Streetfox tarvitsee 80×25.", "The window is too small",
          "(30×8): Streetfox needs 80×25.", "Ctrl+T piilottaa näppäinrivin,",
          "jolloin 24 riviä riittää.", "Ctrl+T hides the key legend;", "then 24 rows will do."}},
        // Too few rows for the legend's lines: the sizes alone.
        {{7, 30},
         true,
         {"Ikkuna on liian pieni (30×7):", "Streetfox tarvitsee 80×25.", "The window is too small",
          "(30×7): Streetfox needs 80×25."}},
        // The smallest window the notice is made for: both languages in their short form.
        {{5, 20},
         false,
         {"Streetfox tarvitsee", "80×24 (nyt 20×5).", "Streetfox needs", "80×24 (now 20×5)."}},
        // Below it, what fits: the size needed.
        {{3, 12}, false, {"Streetfox:", "80×24"}},
        {{1, 12}, false, {"80×24"}},
        {{2, 3}, false, {"80×", "24"}},
        {{1, 3}, false, {"80×"}},
        {{0, 3}, false, {}},
        {{23, 80},
         false,
         {"Ikkuna on liian pieni (80×23): Streetfox tarvitsee 80×24.",
          "The window is too small (80×23): Streetfox needs 80×24."}},
    };
    for (const Case& c : cases) {
        const WindowSize needed{c.legend ? 25 : 24, 80};
        EXPECT_EQ(noticeLines(c.window, needed, c.legend), c.lines)
            << c.window.columns << "×" << c.window.rows << (c.legend ? " with the legend" : "");
    }
}

TEST(SizeNotice, FromTwentyByFiveOnItFitsAndNamesTheSizeNeededWhole) {
    // Tries every size in the range, with and without the legend, 2562 windows in all, so that no
    // width or height at which the wording changes is missed.
    for (bool legend : {false, true}) {
        const WindowSize needed{legend ? 25 : 24, 80};
        const std::string wants = legend ? "80×25" : "80×24";
        for (int rows = 5; rows <= 25; ++rows) {
            for (int columns = 20; columns <= 80; ++columns) {
                const auto lines = noticeLines({rows, columns}, needed, legend);
                // Columns come first here, as in the notice itself, because this text is also
                // searched for in it below.
                const std::string where = std::to_string(columns) + "×" + std::to_string(rows);
                ASSERT_LE(lines.size(), static_cast<std::size_t>(rows)) << where;
                std::string all;
                for (const std::string& line : lines) {
                    ASSERT_LE(widthOf(line), static_cast<std::size_t>(columns)) << where;
                    // Emptiness is tested first, since front() and back() may not be called on an
                    // empty string. A blank at either end would mean that a line was broken beside
                    // a space that was kept.
                    ASSERT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ')
                        << where << ": " << line;
                    // Joined with blanks, a phrase wrapped between two words is still found, but a
                    // size broken in the middle would read "80× 24" and fail the search.
                    all += line + " ";
                }
                EXPECT_NE(all.find(wants), std::string::npos) << where;
                EXPECT_NE(all.find(where), std::string::npos) << where;
                EXPECT_NE(all.find("Streetfox tarvitsee"), std::string::npos) << where;
                EXPECT_NE(all.find("Streetfox needs"), std::string::npos) << where;
            }
        }
    }
}

}  // namespace
