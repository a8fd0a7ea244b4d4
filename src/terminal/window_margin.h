// The part of a window larger than the game's 80 x 25 cells, painted cell by cell for terminals
// that do not erase with the current background, as far as a screen of some size reaches.
#pragma once

#include <string>

namespace console {

// How much of a window is painted blank by blank at most. A window larger still (any ssh
// client can report 65535 x 65535) has the rest erased with erase sequences, in the terminal's
// own background, so that a clear costs no more than it does in a window of this size.
inline constexpr int kPaintedMarginRows = 100;
inline constexpr int kPaintedMarginColumns = 320;

// Appends the bytes that write a blank, in the current rendition, into every cell of rows
// `firstRow` to `lastRow` (1-based, cut to the window) that lies outside the game's 80 x 25
// cells of a window of `windowRows` x `windowColumns`, within the painted part; the cells
// beyond it are erased. Each row's run starts with an absolute move; where the cursor stands
// afterwards is not said.
void appendMarginBlanks(std::string& out, int windowRows, int windowColumns, int firstRow,
                        int lastRow);

}  // namespace console
