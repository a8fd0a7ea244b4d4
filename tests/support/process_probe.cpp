/*
 * Answers questions about other processes from the kernel's text files under /proc, and makes
 * throwaway shell scripts. The queries by session and by parent each filter a fresh scan of all
 * processes, so a result is a snapshot that may be out of date once returned. The CPU time and the
 * blocked-write check open one process's file directly. A script lives in its own temporary
 * directory, which its destructor deletes.
 */
#include "support/process_probe.h"

#include <sys/stat.h>
#include <sys/syscall.h>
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
        // Entries of /proc that are not processes have no readable stat line, nor has a process
        // that ended during the scan.
        if (!std::getline(stat, line)) continue;
        // The command name stands in parentheses and may itself contain spaces or ')', so the
        // fields are read from behind the last ')'.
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
    // The text behind ')' starts at field 3; fields 14 and 15 are user and system ticks, so 250
    // and 50 at 100 ticks a second give 3.0.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) ticks += std::stol(field);
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool blockedInWrite(pid_t pid) {
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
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

Script::Script(const std::string& body) {
    char name[] = "/tmp/streetfox-script-XXXXXX";
    dir = mkdtemp(name);
    path = dir / "interpreter";
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
}

Script::~Script() {
    std::filesystem::remove_all(dir);
}

}  // namespace testing_support
