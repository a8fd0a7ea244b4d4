// Checks of a pseudo-terminal's state rather than of the bytes written to it: the terminal's
// mode as the kernel holds it (tcgetattr) and what the emulator fed with all the output shows.
#pragma once

#include <gtest/gtest.h>
#include <termios.h>

#include "support/pty_session.h"

namespace testing_support {

// Whether two terminal modes are the same in every flag and control character, naming the
// fields that differ.
testing::AssertionResult sameTerminalMode(const termios& before, const termios& after);

// Whether the terminal is in the game's mode while the game runs: no echo, no canonical
// mode, no signal keys, no flow control, no CR/NL translation either way, no output
// processing, 8-bit characters, and a read that returns after one byte.
testing::AssertionResult inGameMode(const PtySession& session);

// Whether the program, once it has ended, left the terminal as it was: the same mode as before
// it started, and an emulator with the default rendition, the default cursor shown, and the
// normal screen (not the alternate one).
testing::AssertionResult terminalRestored(const PtySession& session);

}  // namespace testing_support
