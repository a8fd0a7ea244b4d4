#include "intro/screen.h"

#include "terminal/sequences.h"

namespace intro {
namespace {

// U+2580 UPPER HALF BLOCK in UTF-8: the foreground colour paints the top pixel of the cell,
// the background colour the bottom one.
constexpr std::string_view kUpperHalfBlock = "\xe2\x96\x80";

// Appends the SGR parameter that selects colour `c` as foreground or background.
void appendColour(std::string& out, Colour c, bool background) {
    const int base = c < 8 ? 30 : 90 - 8;
    out += std::to_string(base + c + (background ? 10 : 0));
}

// Appends a cursor move to the zero-based cell (column, row).
void appendMove(std::string& out, int column, int row) {
    out += console::sequences::cursorTo(row + 1, column + 1);
}

}  // namespace

std::string encodeFrame(const Grid& next, const Grid* previous, int columns, int rows) {
    std::string out;
    int cursorColumn = -1;  // -1: unknown, a move is needed before the next cell
    int cursorRow = -1;
    int foreground = -1;  // -1: not yet set in this frame
    int background = -1;
    for (int row = 0; row < rows && 2 * row + 1 < kHeight; ++row) {
        for (int column = 0; column < columns && column < kWidth; ++column) {
            const Colour top = next.at(column, 2 * row);
            const Colour bottom = next.at(column, 2 * row + 1);
            if (previous != nullptr && previous->at(column, 2 * row) == top &&
                previous->at(column, 2 * row + 1) == bottom)
                continue;
            if (column != cursorColumn || row != cursorRow) appendMove(out, column, row);
            if (top != foreground || bottom != background) {
                std::string colours;
                if (top != foreground) appendColour(colours, top, false);
                if (top != foreground && bottom != background) colours += ';';
                if (bottom != background) appendColour(colours, bottom, true);
                out += console::sequences::rendition(colours);
                foreground = top;
                background = bottom;
            }
            out += kUpperHalfBlock;
            cursorRow = row;
            // After the last column the terminal holds a pending wrap; never rely on it.
            cursorColumn = column + 1 < columns ? column + 1 : -1;
        }
    }
    return out;
}

}  // namespace intro
