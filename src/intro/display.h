// What the intro plays on: a surface of character cells that takes terminal output and reports
// keys. The real terminal of pixel.exe and the browser's web terminal both provide one.
#pragma once

#include <chrono>
#include <string_view>

#include "terminal/modes.h"

namespace intro {

using Clock = std::chrono::steady_clock;

// The part of the window that is drawn on, in character cells.
struct Size {
    int columns = 0;
    int rows = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Shows the alternate screen with no cursor, and puts the old screen back.
inline constexpr std::string_view kEnterScreen = console::modes::kIntroScreenEntered;
inline constexpr std::string_view kLeaveScreen = console::modes::kIntroScreenLeft;

class Display {
  public:
    virtual ~Display() = default;
    // The window size clipped to the 80x25 area of the game.
    virtual Size drawingSize() = 0;
    // The whole window's size, which may be larger; the part outside the drawing is painted
    // in the night's black.
    virtual Size windowSize() { return drawingSize(); }
    // Writes all of `bytes`; false when the terminal cannot be written to.
    virtual bool write(std::string_view bytes) = 0;
    // Waits until `deadline`; true (with the pending input swallowed) when a key comes first.
    virtual bool keyBefore(Clock::time_point deadline) = 0;
    // Whether what it showed may be lost since the last call (it was stopped and went on,
    // and another program had the terminal meanwhile): the next frame is drawn whole.
    virtual bool takeLostScreen() { return false; }
};

// Plays the frames at a steady rate until the last one or the first key.
void play(Display& display);

}  // namespace intro
