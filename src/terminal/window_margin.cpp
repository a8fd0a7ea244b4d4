#include "terminal/window_margin.h"

#include <algorithm>

#include "console/screen.h"
#include "terminal/sequences.h"

namespace console {

void appendMarginBlanks(std::string& out, int windowRows, int windowColumns, int firstRow,
                        int lastRow) {
    for (int row = std::max(firstRow, 1); row <= std::min(lastRow, windowRows); ++row) {
        const int firstColumn = row <= kRows ? kColumns + 1 : 1;
        if (firstColumn > windowColumns) continue;
        out += sequences::cursorTo(row, firstColumn);
        out.append(static_cast<std::size_t>(windowColumns - firstColumn + 1), ' ');
    }
}

}  // namespace console
