// A real terminal emulator (libvterm) fed with the bytes the game writes, to check that the
// terminal ends up showing exactly what the screen model holds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
    // What the emulator answers (to a cursor-position request, for example), taken once.
    std::string takeReplies();

    MirrorCell cell(int row, int column) const;  // 1-based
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

  private:
    VTerm* vt_;
    VTermScreen* screen_;
    int rows_;
    int columns_;
    std::string replies_;
    bool cursorVisible_ = true;
    int cursorShape_ = 0;
    bool cursorBlink_ = false;
    bool alternateScreen_ = false;
};

// Whether the emulator shows every cell of the model (glyph, and colours where they show) and
// the cursor where the model has it.
testing::AssertionResult mirrorShows(const VtermMirror& mirror, const console::Screen& screen);

}  // namespace testing_support
