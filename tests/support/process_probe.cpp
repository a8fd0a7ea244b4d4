/*
 * Reads the state of other processes from Linux's /proc and creates helper processes and scripts
 * for tests. One table of stat lines serves the searches by session and by parent, while CPU time
 * and the counters read a single process's files. The values are snapshots, so a process may
 * change or end right after.
 */
#include "support/process_probe.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {

struct Stat {
    pid_t pid = 0;
    char state = '?';
    pid_t parent = 0;
    pid_t group = 0;
    pid_t session = 0;
};

std::vector<Stat> processTable() {
    std::vector<Stat> table;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // /proc also holds entries that are no processes, and a process may end during the walk.
        if (!std::getline(stat, line)) continue;
        // The name in parentheses may itself hold spaces and parentheses, so the fields start
        // after the last one: in 12 (a) b) S 1 the state is S.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        Stat s;
        s.pid = std::atoi(line.c_str());
        if (std::sscanf(line.c_str() + close + 1, " %c %d %d %d", &s.state, &s.parent, &s.group,
                        &s.session) == 4)
            table.push_back(s);
    }
    return table;
}

}  // namespace

double cpuSecondsOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    // The first field after the name is number 3, the state; 14 and 15 are user and system time in
    // clock ticks. With 150 and 50 ticks at 100 a second the result is 2.0.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) ticks += std::stol(field);
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

namespace {

// The number after `name` in one of the /proc/PID files of `key: value` lines; -1 when there
// is none.
long procField(pid_t pid, const char* file, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        long value = 0;
        if (fields >> key >> value && key == name) return value;
    }
    return -1;
}

}  // namespace

long contextSwitchesOf(pid_t pid) {
    return procField(pid, "status", "voluntary_ctxt_switches:") +
           procField(pid, "status", "nonvoluntary_ctxt_switches:");
}

long readCallsOf(pid_t pid) {
    return procField(pid, "io", "syscr:");
}

long peakMemoryKiBOf(pid_t pid) {
    return procField(pid, "status", "VmHWM:");
}

bool blockedInWrite(pid_t pid) {
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    // A running process shows a word instead of a number here, so the extraction fails and the
    // answer is false.
    return static_cast<bool>(syscall >> number) && number == SYS_write;
}

std::vector<pid_t> processesInSession(pid_t session) {
    std::vector<pid_t> found;
    for (const Stat& s : processTable())
        if (s.session == session && s.state != 'Z') found.push_back(s.pid);
    return found;
}

std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> found;
    for (const Stat& s : processTable())
        if (s.parent == parent && s.state != 'Z') found.push_back(s.pid);
    return found;
}

// group_ is 0 for the first child, which so leads a new group that later ones join. Parent and
// child both call setpgid, so the group is set whichever runs first. A failed fork ends the loop,
// leaving count() lower than asked.
IdleProcesses::IdleProcesses(int count) {
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid < 0) break;
        if (pid == 0) {
            setpgid(0, group_);
            for (;;) pause();
        }
        setpgid(pid, group_);
        if (group_ == 0) group_ = pid;
        pids_.push_back(pid);
    }
}

IdleProcesses::~IdleProcesses() {
    // Without the guard, a group of 0 would send the signal to the test's own process group.
    if (group_ > 0) kill(-group_, SIGKILL);
    for (const pid_t pid : pids_) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

Script::Script(const std::string& body) {
    char name[] = "/tmp/streetfox-script-XXXXXX";
    dir = mkdtemp(name);
    path = dir / "interpreter";
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the script can be run.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
}

Script::~Script() {
    std::filesystem::remove_all(dir);
}

}  // namespace testing_support
