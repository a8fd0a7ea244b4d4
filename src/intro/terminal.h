// The terminal session of the intro: alternate screen, hidden cursor, keys read without echo,
// and the guarantee that everything is put back on every way out.
#pragma once

#include <chrono>
#include <string_view>

namespace intro {

using Clock = std::chrono::steady_clock;

// The part of the window that is drawn on, in character cells.
struct Size {
    int columns = 0;
    int rows = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Switches to the alternate screen, hides the cursor and, when stdin is a terminal, turns off
// line editing and echo. Installs signal handlers that undo all of it.
void enterTerminal();
// Undoes everything enterTerminal did; doing it twice is harmless.
void leaveTerminal();
// The window size clipped to the 80x25 area of the game.
Size drawingSize();
// Writes all of `bytes` to stdout; false when the terminal cannot be written to.
bool writeOut(std::string_view bytes);
// Waits until `deadline`; true (with the pending input swallowed) when a key comes first.
bool keyBefore(Clock::time_point deadline);

}  // namespace intro
