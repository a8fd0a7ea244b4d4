// The renderer: brings the terminal from what it is believed to show to what the screen model
// holds, writing only what changed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/screen.h"

namespace console {

// Whether two cells look the same: blanks differ only by their background.
bool sameLook(const Cell& a, const Cell& b);

// The bytes that set the terminal's rendition from `from` (unknown: nothing assumed) to `to`.
void appendRendition(std::string& out, std::optional<Attribute> from, Attribute to);

class Renderer {
  public:
    // Appends to `out` the bytes that make the terminal show `screen`, after the whole-screen
    // `events` that happened since the last call.
    void render(const Screen& screen, const std::vector<ScreenEvent>& events, std::string& out);
    // Forgets everything believed about the terminal (after another program used it). The
    // terminal is left alone until the model changes otherwise than by scrolling the text
    // area (which the terminal is told to do as well); then it is drawn whole.
    void forget(const Screen& screen);
    // Forgets everything believed about the terminal, so that the next drawing is complete.
    void forgetAll();
    // How many rows of the screen the window shows: all 25, or the 24 of the text area.
    void setShownRows(int rows) { shownRows_ = rows; }
    // Whether the terminal erases with the current background; when it does not, what a clear
    // or a scroll erased is drawn cell by cell.
    void setErasesWithBackground(bool erases) { erasesWithBackground_ = erases; }
    // The window's size. Where the terminal does not erase with the background, the cells
    // outside the game's that a clear or a scroll erased are painted too.
    void setWindowSize(int rows, int columns) {
        windowRows_ = rows;
        windowColumns_ = columns;
    }

  private:
    // Whether the model is what it was when the terminal was forgotten, moved only by the
    // scrolls of `events`.
    bool onlyScrolledSinceForgotten(const Screen& screen,
                                    const std::vector<ScreenEvent>& events) const;
    void moveTo(std::string& out, int row, int column);
    void applyScrolls(std::string& out, int count, Attribute attr);
    void drawCells(const Screen& screen, std::string& out);
    void drawCursor(const Screen& screen, std::string& out);

    std::array<std::optional<Cell>, kRows * kColumns> believed_{};
    std::optional<Attribute> rendition_;
    int cursorRow_ = 0;  // 0: unknown
    int cursorColumn_ = 0;
    std::optional<bool> cursorShown_;
    std::optional<bool> blockCursor_;
    std::optional<std::array<Cell, kRows * kColumns>> untouched_;  // the model when forgotten
    int shownRows_ = kRows;
    bool erasesWithBackground_ = true;
    int windowRows_ = kRows;
    int windowColumns_ = kColumns;
};

}  // namespace console
