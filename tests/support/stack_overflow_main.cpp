// A program that takes over the terminal as the game does, changes its rendition and cursor,
// and then overflows its stack: the terminal must still be restored.
#include "posix/posix_terminal.h"

namespace {

int deeper(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (depth < 0) return 0;  // never: the recursion only ends by overflowing
    return deeper(depth + 1) + frame[0];
}

}  // namespace

int main() {
    const auto terminal = posix::PosixTerminal::open();
    if (!terminal) return 2;
    terminal->write("\x1b[31m\x1b[?25l\x1b[1 qdeep");
    return deeper(1);
}
