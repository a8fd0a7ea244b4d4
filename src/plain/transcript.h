// The screen read as lines of text in reading order: at each wait, what the screen gained
// since the last one, without decoration, for screen readers, dumb terminals and pipes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/screen.h"

namespace console {

// What a wait has for the player to read: whole lines (UTF-8; an empty one stands for a clear),
// and at an answer the prompt before the cursor, which stays open for the answer.
struct TranscriptStep {
    std::vector<std::string> lines;
    std::string prompt;
};

// Follows the screen model from wait to wait. Each of the 24 rows of the text area remembers
// what of it was written; scrolls move that along with the rows, so a scrolled row is never
// written twice. A row that grew is written from where it grew, a row that changed otherwise is
// written whole. Rows of block and box-drawing glyphs alone are left out, and such glyphs at the
// ends of a row (a frame around words) are stripped with the spaces there. Row 25 holds only the
// key legend and is never read.
class Transcript {
  public:
    // The whole-screen events of one operation, oldest first.
    void observe(const std::vector<ScreenEvent>& events);
    // At a wait: what the screen gained. At an answer, the cursor's row up to the cursor is the
    // prompt (its trailing space kept); rows below it come before it.
    TranscriptStep atWait(const Screen& screen, bool answer);
    // After an answer was taken: the answer as the screen shows it (from its prompt to the
    // row above the cursor), counted as written.
    std::string answered(const Screen& screen);

  private:
    // The row's text as code page 437 codes, without trailing spaces.
    static std::string rowText(const Screen& screen, int row, int lastColumn = kColumns);
    // What of the row's text is new beside what was written of it, ready to be read ("" if
    // nothing); the row then counts as written.
    std::string gained(const std::string& text, int row);
    void emit(std::vector<std::string>& lines, const std::string& cp437);

    std::array<std::string, kTextAreaRows> written_{};
    bool cleared_ = false;    // a clear since the last wait
    bool anyLine_ = false;    // something was written already
    bool lastEmpty_ = false;  // the last line written was a clear's empty line
    int answerRow_ = 0;       // the open answer's row and column (0: none)
    int answerColumn_ = 0;
};

// The text of a row without its decoration: "" for a row of block and box glyphs alone;
// otherwise the row without such glyphs and spaces at its ends (code page 437 codes in and out).
std::string withoutDecoration(const std::string& cp437);

}  // namespace console
