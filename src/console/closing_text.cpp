#include "console/closing_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "console/cp437.h"
#include "terminal/sequences.h"

namespace console {

namespace {

// How many cells of the row hold something, up to its last that is not blank.
int usedLength(const Screen& screen, int row) {
    int length = kColumns;
    while (length > 0 && isBlank(screen.cell(row, length).code)) --length;
    return length;
}

}  // namespace

std::string closingText(const Screen& screen, int windowColumns) {
    // A width of 0 would leave end equal to start, and the wrapping loop could run for ever.
    const int width = std::max(windowColumns, 1);
    int first = 1;
    while (first <= kRows && usedLength(screen, first) == 0) ++first;
    // On an empty screen first is already kRows + 1, so no row is printed, only the erase.
    int last = kRows;
    while (last >= first && usedLength(screen, last) == 0) --last;
    std::string out = std::string(sequences::kCursorHome) + std::string(sequences::kEraseScreen);
    for (int row = first; row <= last; ++row) {
        std::vector<std::uint8_t> codes;
        for (int column = 1; column <= usedLength(screen, row); ++column) {
            const std::uint8_t code = screen.cell(row, column).code;
            codes.push_back(isBlank(code) ? ' ' : code);
        }
        // Broken at the last blank that fits, or at the window's edge within a word.
        std::size_t start = 0;
        while (codes.size() - start > static_cast<std::size_t>(width)) {
            std::size_t end = start + static_cast<std::size_t>(width);
            // The search starts at the cell just past the edge, so a word that fills the width
            // exactly stays whole. At width 10, "hello world" breaks at offset 5 and goes on from
            // 6.
            std::size_t blank = end;
            while (blank > start && codes[blank] != ' ') --blank;
            if (blank > start) end = blank;
            for (std::size_t i = start; i < end; ++i) out += glyphUtf8(codes[i]);
            out += "\r\n";
            start = end;
            while (start < codes.size() && codes[start] == ' ') ++start;
        }
        for (std::size_t i = start; i < codes.size(); ++i) out += glyphUtf8(codes[i]);
        out += "\r\n";
    }
    return out;
}

}  // namespace console
