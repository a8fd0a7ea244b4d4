// The text screen: 25 rows of 80 cells with colours, the cursor, and the printing rules of the
// console (fitting items on the line, ending lines, scrolling rows 1 to 24, clearing).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kTextAreaRows = 24;

// A cell's colours: a foreground of 16 colours, a background of 8, and blink. It is held as the
// console's attribute byte (bits 0-3 foreground, 4-6 background, 7 blink), which it can be made
// from; everything else reads it through the accessors.
class Attribute {
  public:
    constexpr Attribute() = default;
    constexpr Attribute(std::uint8_t packed) : bits_(packed) {}
    constexpr Attribute(int foreground, int background, bool blink)
        : bits_(static_cast<std::uint8_t>((foreground & 15) | (background & 7) << 4 |
                                          (blink ? 0x80 : 0))) {}

    constexpr int foreground() const { return bits_ & 0x0F; }
    constexpr int background() const { return (bits_ >> 4) & 0x07; }
    constexpr bool blinks() const { return (bits_ & 0x80) != 0; }
    // The same foreground and blink on another background.
    constexpr Attribute withBackground(int background) const {
        return Attribute(foreground(), background, blinks());
    }
    constexpr std::uint8_t packed() const { return bits_; }
    friend constexpr bool operator==(Attribute, Attribute) = default;

  private:
    std::uint8_t bits_ = 7;
};

// Where a cell lies in an array of the screen's cells, row by row.
constexpr std::size_t cellIndex(int row, int column) {
    return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
}

// One character cell: a code page 437 code and its colours.
struct Cell {
    std::uint8_t code = ' ';
    Attribute attr;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Something that happened to the whole screen, which a renderer can reproduce cheaply.
struct ScreenEvent {
    enum class Kind : std::uint8_t { Clear, Scroll };
    Kind kind;
    Attribute attr;  // what the new blanks were filled with
};

// The screen model. It holds the invariants of the console state: the cursor always lies on
// the screen (column 81 meaning a full line), the attribute always follows the colours.
class Screen {
  public:
    Screen();

    const Cell& cell(int row, int column) const { return cells_[cellIndex(row, column)]; }
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    Attribute attribute() const { return attr_; }
    int foreground() const { return foreground_; }
    bool legendShown() const { return legend_; }
    bool cursorVisible() const { return cursorVisible_; }
    bool insertCursor() const { return insertCursor_; }

    // Clears all 25 rows in the current attribute (row 25 gets the legend when it is on).
    void clear();
    // Sets the colours; false (and no change) when a value is out of range.
    bool setColour(int foreground);
    bool setColour(int foreground, int background);
    // Moves the cursor; false (and no change) when the position is not allowed.
    bool locate(int row, int column);
    // Prints an item of code page 437 codes, moving it to the next line first when it does not
    // fit on the rest of this one.
    void printItem(std::string_view text);
    // Writes characters one by one from the cursor without moving the item as a whole.
    void writeCharacters(std::string_view text);
    // Writes one character at the cursor, ending the line first when the line is full.
    void writeCharacter(std::uint8_t code);
    // Ends the line: column 1 of the next row, scrolling rows 1 to 24 at row 24 or 25.
    void endLine();
    // Puts the cursor at a position (1-based; column up to 81) without any check of the legend.
    void setCursor(int row, int column);
    // Writes a cell directly, without moving the cursor.
    void putCell(int row, int column, Cell cell) { cells_[cellIndex(row, column)] = cell; }
    // Switches the function-key legend on row 25 on or off, redrawing row 25.
    void setLegend(bool on);
    // Redraws row 25 as the legend or as blanks, in the current attribute.
    void drawLegendRow();
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    void setInsertCursor(bool insert) { insertCursor_ = insert; }

    // Whole-screen events since the last call, oldest first; the log is emptied.
    std::vector<ScreenEvent> takeEvents();

  private:
    void scrollTextArea();

    std::array<Cell, kRows * kColumns> cells_{};
    int row_ = 1;
    int column_ = 1;
    int foreground_ = 7;
    int background_ = 0;  // as set, 0 to 15: what a foreground set alone keeps
    Attribute attr_;
    bool legend_ = false;
    bool cursorVisible_ = false;
    bool insertCursor_ = false;
    std::vector<ScreenEvent> events_;
};

}  // namespace console
