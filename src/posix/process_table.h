// The processes as /proc shows them, read without allocating, so that a signal handler can ask
// which processes are the game's children or share its process group: the whole table, or
// only a process's own tree, which costs what that tree holds whatever else the host runs.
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

// What `readProcess` read of one process; false when it is gone (or /proc is not there).
bool readProcess(pid_t pid, ProcessInfo& info);

// Calls `each(process, parent, context)` for every process below `root` (its children, theirs,
// and so on, each with the process whose child it is), found through the kernel's lists of
// each thread's children. False when those lists cannot be read (a kernel without them, no
// /proc); `each` may have been called for some then. Safe in a signal handler.
bool forEachDescendant(pid_t root,
                       void (*each)(const ProcessInfo& process, const ProcessInfo& parent, void*),
                       void* context);

}  // namespace posix
