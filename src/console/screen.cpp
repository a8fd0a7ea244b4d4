/*
 * Models the console's text as a grid of cells with a cursor. Text passes from printItem or
 * writeCharacters through writeCharacter, which calls endLine once a line is full, and endLine
 * scrolls at the bottom. Clears and scrolls are also logged until takeEvents hands them over; cell
 * writes leave no event.
 */
#include "console/screen.h"

#include <algorithm>

namespace console {

Screen::Screen() = default;

void Screen::clear() {
    const Cell blank{' ', attr_};
    std::fill(cells_.begin(), cells_.begin() + kTextAreaRows * kColumns, blank);
    drawLegendRow();
    row_ = 1;
    column_ = 1;
    events_.push_back({ScreenEvent::Kind::Clear, attr_});
}

bool Screen::setColour(int foreground) {
    return setColour(foreground, background_);
}

bool Screen::setColour(int foreground, int background) {
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15) return false;
    foreground_ = foreground;
    background_ = background;
    // Foregrounds from 16 up blink, and the background keeps three bits: 20 on 9 gives 4 on 1,
    // blinking, while background_ stays 9.
    attr_ = Attribute(foreground & 15, background & 7, foreground >= 16);
    return true;
}

bool Screen::locate(int row, int column) {
    const int lastRow = legend_ ? kTextAreaRows : kRows;
    if (row < 1 || row > lastRow || column < 1 || column > kColumns) return false;
    row_ = row;
    column_ = column;
    return true;
}

void Screen::printItem(std::string_view text) {
    // From column 78 three cells are free, so a four-character item moves down; from column 1 a
    // longer one wraps in writeCharacter instead.
    const int free = kColumns + 1 - column_;
    if (column_ != 1 && static_cast<int>(text.size()) > free) endLine();
    writeCharacters(text);
}

void Screen::writeCharacters(std::string_view text) {
    for (char c : text) writeCharacter(static_cast<std::uint8_t>(c));
}

void Screen::writeCharacter(std::uint8_t code) {
    // Column 80 leaves the cursor at 81 and the line ends only with the next character, so filling
    // row 24 does not scroll yet.
    if (column_ > kColumns) endLine();
    cells_[cellIndex(row_, column_)] = Cell{code, attr_};
    ++column_;
}

void Screen::endLine() {
    column_ = 1;
    if (row_ >= kTextAreaRows) {
        scrollTextArea();
        row_ = kTextAreaRows;
    } else {
        ++row_;
    }
}

void Screen::setCursor(int row, int column) {
    row_ = std::clamp(row, 1, kRows);
    column_ = std::clamp(column, 1, kColumns + 1);
}

void Screen::setLegend(bool on) {
    legend_ = on;
    drawLegendRow();
}

void Screen::drawLegendRow() {
    const Cell blank{' ', attr_};
    std::fill(cells_.begin() + kTextAreaRows * kColumns, cells_.end(), blank);
    if (!legend_) return;
    for (int n = 1; n <= 9; ++n)
        putCell(kRows, 1 + (n - 1) * 8, Cell{static_cast<std::uint8_t>('0' + n), attr_});
    putCell(kRows, 73, Cell{'1', attr_});
    putCell(kRows, 74, Cell{'0', attr_});
}

std::vector<ScreenEvent> Screen::takeEvents() {
    std::vector<ScreenEvent> out;
    out.swap(events_);
    return out;
}

void Screen::scrollTextArea() {
    // The ranges overlap, but a forward copy to lower addresses reads each cell before overwriting
    // it.
    std::copy(cells_.begin() + kColumns, cells_.begin() + kTextAreaRows * kColumns, cells_.begin());
    std::fill(cells_.begin() + (kTextAreaRows - 1) * kColumns,
              cells_.begin() + kTextAreaRows * kColumns, Cell{' ', attr_});
    events_.push_back({ScreenEvent::Kind::Scroll, attr_});
}

}  // namespace console
