/*
 * Writes spaces beside and below the game's grid up to a fixed limit and erases the rest, so the
 * output stays bounded in a huge window.
 */
#include "terminal/window_margin.h"

#include <algorithm>

#include "console/screen.h"
#include "terminal/sequences.h"

namespace console {

void appendMarginBlanks(std::string& out, int windowRows, int windowColumns, int firstRow,
                        int lastRow) {
    const int last = std::min(lastRow, windowRows);
    const int paintedColumns = std::min(windowColumns, kPaintedMarginColumns);
    for (int row = std::max(firstRow, 1); row <= std::min(last, kPaintedMarginRows); ++row) {
        // Beside the grid the run starts at column 81: a window 100 columns wide gets 100 - 81 + 1
        // = 20 blanks.
        const int firstColumn = row <= kRows ? kColumns + 1 : 1;
        if (firstColumn > windowColumns) continue;
        out += sequences::cursorTo(row, firstColumn);
        out.append(static_cast<std::size_t>(paintedColumns - firstColumn + 1), ' ');
        if (windowColumns > paintedColumns) out += sequences::kEraseRowRight;
    }
    if (last > kPaintedMarginRows) {
        out += sequences::cursorToRow(std::max(firstRow, kPaintedMarginRows + 1));
        out += sequences::kEraseBelow;
    }
}

}  // namespace console
