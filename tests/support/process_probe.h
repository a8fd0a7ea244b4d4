// What the terminal tests look at in other processes and give them: a process's CPU time,
// wake-ups and reads, whether it waits in a write, the processes of a session or below a
// parent, an interpreter script for the game's child in a directory of its own, and a crowd of
// idle processes for a host that runs many.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The CPU time a running process has used, in seconds.
double cpuSecondsOf(pid_t pid);

// How often the process has been switched out (a wait or a wake-up), and how many reads it has
// made, its children that ended counted in.
long contextSwitchesOf(pid_t pid);
long readCallsOf(pid_t pid);
// The most memory the process has held at once (its peak resident set), in KiB.
long peakMemoryKiBOf(pid_t pid);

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

// `count` processes that only wait, in a process group of their own, ended (killed and
// reaped) when this goes.
class IdleProcesses {
  public:
    explicit IdleProcesses(int count);
    ~IdleProcesses();
    IdleProcesses(const IdleProcesses&) = delete;
    IdleProcesses& operator=(const IdleProcesses&) = delete;
    int count() const { return static_cast<int>(pids_.size()); }

  private:
    pid_t group_ = 0;
    std::vector<pid_t> pids_;
};

}  // namespace testing_support
