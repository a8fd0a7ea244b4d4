// The part of a window larger than the game's 80 x 25 cells, painted cell by cell for terminals
// that do not erase with the current background.
#pragma once

#include <string>

namespace console {

// Appends the bytes that write a blank, in the current rendition, into every cell of rows
// `firstRow` to `lastRow` (1-based, cut to the window) that lies outside the game's 80 x 25
// cells of a window of `windowRows` x `windowColumns`. Each row's run starts with an absolute
// move; where the cursor stands afterwards is not said.
void appendMarginBlanks(std::string& out, int windowRows, int windowColumns, int firstRow,
                        int lastRow);

}  // namespace console
