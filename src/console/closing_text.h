// The last screen as plain lines of text, for an end of the run in a window too small to show
// the game: printed after the restore, so that the player can read it, in the scrollback too.
#pragma once

#include <string>

#include "console/screen.h"

namespace console {

// The bytes that erase the window and print the screen's rows from the first that holds
// anything to the last, without their trailing blanks, in the terminal's own colours. A row
// wider than the window goes on in the next line, broken at its last blank that fits (within a
// word where none does); every line ends with CR LF.
std::string closingText(const Screen& screen, int windowColumns);

}  // namespace console
