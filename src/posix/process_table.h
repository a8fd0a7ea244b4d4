// The system's table of processes as /proc shows it, read without allocating, so that a
// signal handler can ask which processes are the game's children or share its process group.
#pragma once

#include <sys/types.h>

namespace posix {

struct ProcessInfo {
    pid_t pid = 0;
    pid_t parent = 0;
    pid_t group = 0;
    pid_t session = 0;
    char state = '?';  // 'Z' for one that has ended and is not yet reaped
};

// Calls `each(process, context)` for every process. False when the table cannot be read (no
// /proc). Safe in a signal handler.
bool forEachProcess(void (*each)(const ProcessInfo&, void*), void* context);

}  // namespace posix
