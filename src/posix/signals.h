// The game's signal handling and everything its handlers touch: the one list of handled
// signals (from which the child's reset is derived), the terminal's mode and what the restore
// writes, the flags the handlers raise for the main flow, and the restore itself, safe in a
// handler.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace posix::signals {

// Installs the game's handlers for every handled signal, restoring the terminal on every way
// out (an ending signal, a crash, a stop, `exit`, an uncaught exception), and takes note of
// the terminal's own mode.
void install();

// In the child, between fork and exec: every handled signal back to what the game was started
// with, and the signal mask too.
void resetForChild();

// The signal mask while waiting for input: the window-size signal, held off otherwise, gets
// in, so that it can never slip in between looking at the size and starting to wait.
const sigset_t& waitMask();

// The terminal's own mode, as it was before the game started; none when it could not be read.
const termios* savedMode();
// The game's raw mode on, and the terminal's own mode back.
void enterRawMode();
void restoreMode();

// Holds off a stop from outside while it lives, so that what the terminal is given and what
// the handler believes it was given cannot part (a push of the keyboard flags, say).
class StopsHeld {
  public:
    StopsHeld();
    ~StopsHeld();
    StopsHeld(const StopsHeld&) = delete;
    StopsHeld& operator=(const StopsHeld&) = delete;

  private:
    sigset_t before_;
};

// Whether the game's flags of the progressive keyboard protocol are pushed on the terminal:
// the restore pops them.
void setKeyboardPushed(bool pushed);
bool keyboardPushed();

// The bytes that give the terminal's cursor its own colour back, and whether the game's colour
// is set: the restore writes them.
void setCursorColourRestore(std::string_view bytes);
void setCursorColourSet(bool set);
bool cursorColourSet();

// Notes that the command interpreter has been started: it may have left its other screen on,
// and a restore from then on leaves it.
void setChildStarted();

// The bytes that put the terminal's cursor where the shell's text should start, for an end of
// the run by a signal.
void setEndPosition(std::string_view bytes);

// Whether the game went on after a stop since the last call (the terminal must be taken back),
// and whether the window may have changed size since the last call.
bool takeContinued();
bool takeWindowChanged();
// The window's size is read again at the next look: the window-size signal went to another
// program meanwhile (the child's job had the terminal).
void windowMayHaveChanged();

// What the terminal still owes the game, kept up to date by the platform, so that a handler
// can wait for it (a bounded time) before the shell gets the terminal: whether it answers
// the device attributes at all, until when the answer to those asked last is due (0: none
// awaited), and whether answers to other requests may still come.
void setAnswersOwed(bool answersDeviceAttributes, long long attributesDue, bool othersOwed);
// What a handler read from the terminal while it waited for those answers, given once.
std::string_view takeDrained();

// The descriptor flags of the terminal as the game found them, given back (another program
// may have set O_NONBLOCK, say). Safe in a signal handler.
void restoreDescriptorFlags();

// Ends the child's job with `childSignal` if one runs, and gives the terminal its modes,
// rendition, cursor and own mode back without ever waiting on it. Safe in a signal handler.
void restoreTerminal(int childSignal);

}  // namespace posix::signals
