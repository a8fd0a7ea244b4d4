// Where the answer being typed stands on the screen and how it is drawn there.
#pragma once

#include <cstddef>

#include "console/cp437.h"
#include "console/screen.h"

namespace console {

// The answer starts where the prompt left the cursor and runs on across rows of 80 cells. When
// it passes row 24 the text area scrolls and the answer's start moves up with it; past row 25
// (an answer begun on row 25) its cells are off the screen and not drawn.
class AnswerEcho {
  public:
    // Begins an answer at the screen's cursor, with nothing of it drawn yet.
    void begin(const Screen& screen);
    // Draws `text` from the answer's start in the current colours, blanks what is left of the
    // previous drawing beyond it, and puts the cursor at offset `position`.
    void draw(Screen& screen, const Text& text, std::size_t position);
    // Puts the cursor at an offset from the answer's start, scrolling when it passes row 24.
    void placeCursor(Screen& screen, std::size_t offset);

  private:
    // The row and column of the cell at an offset from the start (the row may be past 25).
    int rowAt(std::size_t offset) const;
    int columnAt(std::size_t offset) const;

    int row_ = 1;
    int column_ = 1;
    std::size_t drawn_ = 0;  // the length of the text last drawn
};

}  // namespace console
