// The key strings of the terminal's own terminfo entry, read through ncurses' library where the
// game is built with it.
#pragma once

#include <vector>

#include "terminal/keys.h"

namespace posix {

// The forms that the terminfo entry of `term` (none: $TERM) gives for the editing keys, the
// arrows with and without Ctrl, and F1 to F12; none without the library or an entry.
std::vector<console::KeyForm> terminfoKeyForms(const char* term = nullptr);

}  // namespace posix
