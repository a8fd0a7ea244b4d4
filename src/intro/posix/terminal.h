// The terminal session of the intro: alternate screen, hidden cursor, keys read without echo,
// and the guarantee that everything is put back on every way out.
#pragma once

#include <string_view>

#include "intro/display.h"

namespace intro {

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
// Whether the intro was stopped and went on since the last call.
bool takeContinued();

}  // namespace intro
