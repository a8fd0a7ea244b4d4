// The narrow boundary between the console and the operating system. The real terminal and the
// scripted one of the tests implement it; the console cannot tell them apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "console/screen.h"
#include "console/ticks.h"

namespace console {

// The size of the terminal's window in character cells.
struct WindowSize {
    int rows = kRows;
    int columns = kColumns;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The time of day as the clock reports it.
struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

// Where the terminal says its cursor is, counted from 1.
struct CursorPosition {
    int row = 0;
    int column = 0;
    friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

// What arrived for the console: keys that the platform knows as keys (a line of the plain
// editions, a button of the page's plain view), taken first, and a terminal's bytes, which the
// console's decoder makes into keys.
struct Input {
    std::vector<Key> keys;
    std::string bytes;
    bool empty() const { return keys.empty() && bytes.empty(); }
};

// How starting the command interpreter went.
enum class ChildStart { Ran, OutOfMemory, CannotStart };

class Platform {
  public:
    virtual ~Platform() = default;

    // Writes bytes to the terminal, all of them, before returning.
    virtual void write(std::string_view bytes) = 0;
    // Waits until input arrives or the clock reaches `deadline` (none: no limit) and returns
    // what arrived, or nothing on the deadline. A deadline in the past only collects input
    // that is already there. It may also return nothing early when the window changed size.
    virtual Input readInput(std::optional<Nanos> deadline) = 0;
    // The window's current size.
    virtual WindowSize windowSize() = 0;
    // The monotonic clock since program start.
    virtual Nanos now() = 0;
    // The local time of day.
    virtual TimeOfDay timeOfDay() = 0;
    // Asks the terminal where its cursor is and waits for the answer for the terminal's time
    // limit at most; none when it does not come in time. Keys that arrive meanwhile come with
    // the next input.
    virtual std::optional<CursorPosition> cursorPosition() = 0;
    // Waits until the terminal has taken what was written so far (it answers a request written
    // after it; for the terminal's time limit at most), so that what is written next reaches it
    // as a change of its own. Keys that arrive meanwhile come with the next input.
    virtual void awaitTerminal() {}
    // Gives the terminal back its own mode, runs the command interpreter with `command`, waits
    // for it, and puts the terminal into the game's mode again.
    virtual ChildStart runInterpreter(std::string_view command) = 0;
    // Whether the terminal erases with the current background colour; when it does not, erased
    // cells show its own background and are drawn one by one.
    virtual bool erasesWithBackground() { return true; }
    // Whether the terminal lost what it showed since the last call (the game was stopped and
    // went on meanwhile); the console then draws the whole screen again.
    virtual bool takeLostScreen() { return false; }
    // The bytes that put the terminal's cursor where the shell's text should start, for an end
    // of the run that the console does not see (a signal).
    virtual void setEndPosition(std::string_view bytes) { (void)bytes; }
    // What made an error report end the run, in the player's terms, said once the terminal is
    // restored.
    virtual void noteFailure(std::string_view what) { (void)what; }
    // Ends the program with an exit status, after the console has written its last bytes.
    [[noreturn]] virtual void exit(int status) = 0;
};

}  // namespace console
