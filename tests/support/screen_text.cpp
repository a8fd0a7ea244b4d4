/*
 * Turns a console screen into one string per row, in one of four views, and compares such rows
 * with a block of text written in a test. Every view walks the cells from row 1 and column 1 and
 * gives kRows strings, the number to which the expected block is filled up. Trailing blanks are
 * cut on both sides, so a test need not write them.
 */
#include "support/screen_text.h"

#include <algorithm>
#include <sstream>

#include "console/cp437.h"

namespace testing_support {

using console::kColumns;
using console::kRows;

namespace {

void cutTrailingBlanks(std::string& row) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
}

// Drops one leading newline, so that a raw string can begin on a line of its own. A newline after
// the last row adds no row: "\nab \n\ncd\n" gives "ab", "" and "cd", then empty rows up to kRows.
std::vector<std::string> splitRows(std::string_view text) {
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        rows.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (auto& row : rows) cutTrailingBlanks(row);
    while (rows.size() < static_cast<std::size_t>(kRows)) rows.emplace_back();
    return rows;
}

}  // namespace

std::vector<std::string> textRows(const console::Screen& screen) {
    std::vector<std::string> rows;
    for (int r = 1; r <= kRows; ++r) {
        std::string row;
        for (int c = 1; c <= kColumns; ++c) {
            const std::uint8_t code = screen.cell(r, c).code;
            row +=
                console::isBlank(code) ? std::string(" ") : std::string(console::glyphUtf8(code));
        }
        cutTrailingBlanks(row);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> foregroundRows(const console::Screen& screen) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::vector<std::string> rows;
    for (int r = 1; r <= kRows; ++r) {
        std::string row;
        for (int c = 1; c <= kColumns; ++c) {
            const console::Cell& cell = screen.cell(r, c);
            if (console::isBlank(cell.code)) {
                row += ' ';
            } else {
                row += cell.attr.blinks() ? '*' : kHex[cell.attr.foreground()];
            }
        }
        cutTrailingBlanks(row);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> rowColours(const console::Screen& screen) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::vector<std::string> rows;
    for (int r = 1; r <= kRows; ++r) {
        std::string row;
        std::vector<int> seen;
        for (int c = 1; c <= kColumns; ++c) {
            const console::Cell& cell = screen.cell(r, c);
            if (console::isBlank(cell.code)) continue;
            // Bit 4 marks blinking, so a steady and a blinking cell of one colour count as two:
            // foreground 12 is 0x0c or 0x1c, and a row with both reads "c*c".
            const int colour = cell.attr.foreground() | (cell.attr.blinks() ? 0x10 : 0);
            if (std::find(seen.begin(), seen.end(), colour) != seen.end()) continue;
            seen.push_back(colour);
            if (cell.attr.blinks()) row += '*';
            row += kHex[cell.attr.foreground()];
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> backgroundRows(const console::Screen& screen) {
    std::vector<std::string> rows;
    for (int r = 1; r <= kRows; ++r) {
        // Blank cells count here too, since their background shows; each row keeps its full width.
        std::string row;
        for (int c = 1; c <= kColumns; ++c)
            row += static_cast<char>('0' + screen.cell(r, c).attr.background());
        rows.push_back(row);
    }
    return rows;
}

testing::AssertionResult rowsAre(const std::vector<std::string>& actual,
                                 std::string_view expected) {
    // The sizes are compared first, because std::equal reads as many rows from `actual` as `want`
    // has.
    const std::vector<std::string> want = splitRows(expected);
    if (want.size() == actual.size() && std::equal(want.begin(), want.end(), actual.begin()))
        return testing::AssertionSuccess();
    std::ostringstream message;
    message << "the screen differs; rows marked '>' are wrong. Actual:\n";
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const bool wrong = i >= want.size() || want[i] != actual[i];
        // One-digit numbers get a space before them, so that the bars line up; the closing bar
        // shows where a row ends.
        message << (wrong ? '>' : ' ') << (i + 1 < 10 ? " " : "") << (i + 1) << "|" << actual[i]
                << "|\n";
        if (wrong && i < want.size()) message << "  want|" << want[i] << "|\n";
    }
    return testing::AssertionFailure() << message.str();
}

}  // namespace testing_support
