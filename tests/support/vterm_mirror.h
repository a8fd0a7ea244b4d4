// A real terminal emulator (libvterm) fed with the bytes the game writes, to check that the
// terminal ends up showing exactly what the screen model holds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

struct VTerm;
struct VTermScreen;

namespace testing_support {

// One cell as the emulator shows it.
struct MirrorCell {
    char32_t glyph = U' ';
    int foreground = -1;  // console colour number, -1 for the terminal's default
    int background = -1;
    bool blink = false;
};

class VtermMirror {
  public:
    explicit VtermMirror(int rows = console::kRows, int columns = console::kColumns);
    ~VtermMirror();
    VtermMirror(const VtermMirror&) = delete;
    VtermMirror& operator=(const VtermMirror&) = delete;

    void feed(std::string_view bytes);
    // Gives the emulated terminal a new size.
    void resize(int rows, int columns);
    // The rows whose cells changed since the last call (all of them at first), one flag each.
    std::vector<bool> takeChangedRows();
    // What the emulator answers (to a cursor-position request, for example), taken once.
    std::string takeReplies();

    MirrorCell cell(int row, int column) const;  // 1-based
    // The row's cells, `columns()` of them side by side.
    const MirrorCell* rowCells(int row) const;
    int cursorRow() const;
    int cursorColumn() const;
    bool cursorVisible() const { return cursorVisible_; }
    // VTERM_PROP_CURSORSHAPE_BLOCK (1) or _UNDERLINE (2) or _BAR_LEFT (3).
    int cursorShape() const { return cursorShape_; }
    bool cursorBlinks() const { return cursorBlink_; }
    bool alternateScreen() const { return alternateScreen_; }
    // How the rendition that new text gets differs from the terminal's default (colours,
    // bold, blink, reverse, underline, italic); empty when it is the default.
    std::string penDifferences() const;
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // The row as UTF-8 text, trailing blanks cut.
    std::string rowText(int row) const;
    // The whole emulator screen as text, one row per line.
    std::string text() const;

    // Receives the emulator's terminal properties (cursor visibility and shape).
    static int onTermPropThunk(int prop, void* value, void* user);
    // Receives the rows whose cells changed (0-based, `end` excluded) and the cells that the
    // terminal moved (scrolling).
    void markRows(int first, int end);
    void moveCells(int toRow, int toColumn, int fromRow, int fromColumn, int rows, int columns);

  private:
    // The emulator's cells are read once per change: a copy of each row, refreshed when the
    // emulator reports damage in it.
    const MirrorCell& cached(int row, int column) const;

    VTerm* vt_;
    VTermScreen* screen_;
    int rows_;
    int columns_;
    std::string replies_;
    bool cursorVisible_ = true;
    int cursorShape_ = 0;
    bool cursorBlink_ = false;
    bool alternateScreen_ = false;
    mutable std::vector<MirrorCell> cells_;
    mutable std::vector<char> staleRows_;
    std::vector<bool> changedRows_;
};

// Whether the emulator shows every cell of the model (glyph, and colours where they show) and
// the cursor where the model has it, in its shape and visibility. With `rows` (one flag a row),
// only the rows flagged are compared cell by cell. At the end of the run (`ended`), the
// cursor has the terminal's default shape and new text the default rendition instead.
testing::AssertionResult mirrorShows(const VtermMirror& mirror, const console::Screen& screen,
                                     const std::vector<bool>& rows = {}, bool ended = false);

// Compares the mirror with the model again and again, as `mirrorShows` does, but each time only
// in the rows that the model or the terminal changed since the last comparison (the others
// were equal then and still are).
class MirrorCheck {
  public:
    explicit MirrorCheck(VtermMirror& mirror) : mirror_(mirror) {}
    testing::AssertionResult operator()(const console::Screen& screen, bool ended = false);

  private:
    VtermMirror& mirror_;
    std::vector<console::Cell> before_;
};

}  // namespace testing_support
