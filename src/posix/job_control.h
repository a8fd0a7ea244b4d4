// The game as a job of the shell: whether a stop would be acted on (its process group is not
// orphaned), and waiting, stopped, until it has the terminal's foreground.
#pragma once

#include <sys/types.h>

namespace posix {

// Whether the game's process group is orphaned, as the kernel decides it: no process of the
// group has a parent in another group of the same session, so no shell can stop it or bring it
// to the foreground. It reads only the processes of the game's session (those below its
// leader and below the game's oldest ancestor in it), not the host's whole table.
bool groupOrphaned();

// Waits, stopped, until the game's process group (or `job`'s, when given) has the terminal's
// foreground: a game started or continued in the background does not fight the shell for the
// terminal. It waits stopped, never looking again meanwhile: where the signal of a read in the
// background is held off, it stops itself with the one that cannot be. Where no shell can
// ever bring it to the foreground, it ends the program with one line on standard error and
// exit status 1.
void awaitForeground(pid_t job = 0);

}  // namespace posix
