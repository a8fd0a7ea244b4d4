// What the terminal's terminfo entry says about it, read through ncurses' library where that
// is installed.
#pragma once

namespace posix {

// Whether the terminal on `fd` fills what it erases with the current background colour
// (`bce`). tmux does although its entries do not say so; a terminal without an entry is taken
// not to, which draws correctly everywhere at the cost of some bytes. Without the library the
// answer is guessed from the terminal's name.
bool erasesWithBackground(int fd);

}  // namespace posix
