// What the terminal tests look at in other processes and give them: a process's CPU time and
// whether it waits in a write, the processes of a session or below a parent, and an
// interpreter script for the game's child in a directory of its own.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The CPU time a running process has used, in seconds.
double cpuSecondsOf(pid_t pid);

// Whether the process is waiting inside a write to its terminal.
bool blockedInWrite(pid_t pid);

// The processes of a session that have not ended, and those whose parent is `parent`.
std::vector<pid_t> processesInSession(pid_t session);
std::vector<pid_t> childrenOf(pid_t parent);

// An interpreter script in a directory of its own, removed afterwards.
struct Script {
    std::filesystem::path dir;
    std::string path;
    explicit Script(const std::string& body);
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;
};

}  // namespace testing_support
