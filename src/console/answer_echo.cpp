/*
 * Maps offsets in a typed answer to screen cells and redraws the whole answer from its start.
 * begin has to run first, as it fixes that start. A scroll lowers row_, so later offsets still
 * land on the moved text.
 */
#include "console/answer_echo.h"

#include <algorithm>

namespace console {

void AnswerEcho::begin(const Screen& screen) {
    row_ = screen.cursorRow();
    column_ = screen.cursorColumn();
    drawn_ = 0;
}

// With the start at row 5, column 78, offset 3 gives (77 + 3) / 80 = 1, so row 6, column 1.
int AnswerEcho::rowAt(std::size_t offset) const {
    return row_ + static_cast<int>((static_cast<std::size_t>(column_ - 1) + offset) / kColumns);
}

int AnswerEcho::columnAt(std::size_t offset) const {
    return static_cast<int>((static_cast<std::size_t>(column_ - 1) + offset) % kColumns) + 1;
}

void AnswerEcho::draw(Screen& screen, const Text& text, std::size_t position) {
    const std::size_t length = text.size();
    const std::size_t cells = std::max(length, drawn_);
    // The last cell first, so that any scrolling happens before a cell is written.
    if (cells > 0) placeCursor(screen, cells - 1);
    // A position one past the last character can scroll once more, so this too comes before the
    // loop works out rows.
    placeCursor(screen, position);
    const Attribute attr = screen.attribute();
    for (std::size_t i = 0; i < cells; ++i) {
        const int row = rowAt(i);
        // Rows below 1 hold the start of a long answer that has scrolled off the top.
        if (row < 1 || row > kRows) continue;
        const std::uint8_t code = i < length ? static_cast<std::uint8_t>(text[i]) : ' ';
        screen.putCell(row, columnAt(i), Cell{code, attr});
    }
    drawn_ = length;
}

void AnswerEcho::placeCursor(Screen& screen, std::size_t offset) {
    int row = rowAt(offset);
    if (row_ <= kTextAreaRows) {
        while (row > kTextAreaRows) {
            screen.setCursor(kTextAreaRows, 1);
            screen.endLine();
            --row_;
            --row;
        }
    }
    screen.setCursor(std::min(row, kRows), columnAt(offset));
}

}  // namespace console
