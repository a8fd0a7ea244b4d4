// The terminal at the lowest level, shared by the game and its intro: the descriptors, the
// monotonic clock, the terminal's modes, and writes that never wait for ever.
#pragma once

#include <termios.h>
#include <unistd.h>

#include <string_view>

#include "console/platform.h"

namespace posix {

inline constexpr int kInput = STDIN_FILENO;
inline constexpr int kOutput = STDOUT_FILENO;

// Nanoseconds on the monotonic clock.
long long monotonicNanos();

// The local wall-clock time with hundredths of a second (a leap second reads as 59).
console::TimeOfDay localTimeOfDay();

// The game's raw mode, made from the terminal's own: no echo, no canonical input, no signal
// keys, no flow control, no translation of CR and NL, eight-bit characters.
termios rawMode(const termios& own);

// Sets the terminal's mode at once: waiting for the output to drain could wait for ever on a
// terminal that has stopped reading. Safe in a signal handler.
void setModeNow(const termios& mode);

// Writes all of `bytes` to `fd`, riding out interruptions, and waiting for room when the
// descriptor does not block: at most `roomWaits` waits of 100 ms, or without a bound when it
// is negative. Whether all of it was written. Safe in a signal handler.
bool writeAll(int fd, std::string_view bytes, int roomWaits);

// Writes what the terminal takes now, without waiting for room; whether it took all of it.
// Safe in a signal handler.
bool writeIfRoom(int fd, std::string_view bytes);

}  // namespace posix
