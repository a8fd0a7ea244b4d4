#include "posix/child_job.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "build_config.h"
#include "posix/job_control.h"
#include "posix/process_table.h"
#include "posix/signals.h"
#include "posix/terminal_io.h"

extern char** environ;

namespace posix::child {

volatile sig_atomic_t group = 0;
volatile sig_atomic_t hasTerminal = 0;

namespace {

// How long what is left of the child's job gets to end after a polite signal, and then after
// the forced one.
constexpr long long kGraceNanos = 200'000'000;
constexpr long long kKillWaitNanos = 500'000'000;
// How long a job gets to stop by itself after the stop signal.
constexpr long long kStopWaitNanos = 300'000'000;

// Every process the job left is below the game: the interpreter itself, and, as the game is
// their subreaper, whatever it started and left behind, in its own process group or in
// another. They are found from the game's own lists of children, so the cost is that of the
// game's own processes, however many others the host runs.
struct Children {
    pid_t game;
    int signal;  // 0: only count them
    int count;
};

void visitDescendant(const ProcessInfo& process, const ProcessInfo&, void* context) {
    auto& children = *static_cast<Children*>(context);
    if (process.state == 'Z') return;
    ++children.count;
    if (children.signal != 0) kill(process.pid, children.signal);
}

// Where the kernel keeps no lists of children: the children of the game in the whole table.
void visitChild(const ProcessInfo& process, void* context) {
    auto& children = *static_cast<Children*>(context);
    if (process.parent != children.game || process.state == 'Z') return;
    ++children.count;
    if (children.signal != 0) kill(process.pid, children.signal);
}

// Counts the game's processes below it that have not ended, sending each `signal` (0: none).
int visitJob(int signal) {
    Children children{getpid(), signal, 0};
    if (!forEachDescendant(children.game, visitDescendant, &children)) {
        children.count = 0;
        forEachProcess(visitChild, &children);
    }
    return children.count;
}

void countRunning(const ProcessInfo& process, const ProcessInfo&, void* context) {
    if (process.state != 'Z' && process.state != 'T' && process.state != 't')
        ++*static_cast<int*>(context);
}

// Whether every process of the job's group, and every other one below the game, is stopped.
bool jobStopped(pid_t jobGroup) {
    int running = 0;
    if (!forEachDescendant(getpid(), countRunning, &running)) {
        ProcessInfo leader;
        return readProcess(jobGroup, leader) && (leader.state == 'T' || leader.state == 't');
    }
    return running == 0;
}

// Reaps what has ended of the game's children.
void reap() {
    int status = 0;
    while (waitpid(-1, &status, WNOHANG) > 0) {
    }
}

// Whether any process of the job's group, or any other child of the game, is still there.
bool jobAlive(pid_t jobGroup) {
    reap();
    if (kill(-jobGroup, 0) == 0 || errno == EPERM) return true;
    return visitJob(0) > 0;
}

// Sends `signal` to the job's group and to every other child of the game.
void signalJob(pid_t jobGroup, int signal) {
    kill(-jobGroup, signal);
    visitJob(signal);
}

// Waits up to `nanos` for the job to be gone, whether it is. A process left by one that ended
// comes to the game meanwhile: it gets `signal` too.
bool awaitJobEnd(pid_t jobGroup, long long nanos, int signal) {
    const long long until = monotonicNanos() + nanos;
    while (jobAlive(jobGroup)) {
        if (monotonicNanos() >= until) return false;
        signalJob(jobGroup, signal);
        if (signal != SIGKILL) signalJob(jobGroup, SIGCONT);
        const timespec step{0, 5'000'000};
        nanosleep(&step, nullptr);
    }
    return true;
}

}  // namespace

std::string introDirectory() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string self(path, static_cast<std::size_t>(n));
    const std::string dir = self.substr(0, self.rfind('/'));
    struct stat st {};
    const std::string program = std::string("/") + build_config::kIntroProgram;
    if (stat((dir + program).c_str(), &st) == 0) return dir;
    const std::string installed = dir + "/" + build_config::kIntroFromGame;
    if (stat((installed + program).c_str(), &st) == 0) return installed;
    return {};
}

Run runInterpreter(const std::string& interpreter, const std::string& command,
                   const std::string& searchPath) {
    const std::string pathEntry = "PATH=" + searchPath;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "PATH=", 5) != 0) env.push_back(*e);
    env.push_back(const_cast<char*>(pathEntry.c_str()));
    env.push_back(nullptr);
    char dashC[] = "-c";
    std::vector<char*> argv = {const_cast<char*>(interpreter.c_str()), dashC,
                               const_cast<char*>(command.c_str()), nullptr};

    // The job gets the terminal's foreground, so that the terminal's signal keys reach it and
    // not the game.
    const bool foreground = tcgetpgrp(kInput) == getpgrp();
    int report[2];
    if (pipe(report) != 0) return Run{errno, 0};
    fcntl(report[0], F_SETFD, FD_CLOEXEC);
    fcntl(report[1], F_SETFD, FD_CLOEXEC);
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);  // no handler of the game's runs in the child
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        if (foreground) tcsetpgrp(kInput, getpid());  // SIGTTOU is blocked here
        signals::resetForChild();
        execve(interpreter.c_str(), argv.data(), env.data());
        const int failure = errno;
        ssize_t ignored = ::write(report[1], &failure, sizeof failure);
        (void)ignored;
        _exit(127);
    }
    const int forkFailure = pid < 0 ? errno : 0;
    if (pid > 0) {
        setpgid(pid, pid);
        if (foreground) {
            tcsetpgrp(kInput, pid);
            hasTerminal = 1;
        }
        group = pid;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    close(report[1]);
    int execFailure = 0;
    if (pid > 0) {
        while (::read(report[0], &execFailure, sizeof execFailure) < 0 && errno == EINTR) {
        }
        int status = 0;
        for (;;) {
            const pid_t done = waitpid(pid, &status, WUNTRACED);
            if (done < 0 && errno == EINTR) continue;
            // A stopped job would wait for ever: it goes on, in the foreground when the game
            // has it. While the shell has the terminal (the game went on in the background),
            // the game waits until it is brought to the foreground first.
            if (done == pid && WIFSTOPPED(status)) {
                if (hasTerminal) {
                    awaitForeground(pid);
                    const pid_t foreground = tcgetpgrp(kInput);
                    if (foreground == getpgrp()) {
                        sigset_t ttou, old;
                        sigemptyset(&ttou);
                        sigaddset(&ttou, SIGTTOU);
                        sigprocmask(SIG_BLOCK, &ttou, &old);
                        tcsetpgrp(kInput, pid);
                        sigprocmask(SIG_SETMASK, &old, nullptr);
                    }
                }
                kill(-pid, SIGCONT);
                continue;
            }
            break;
        }
    }
    close(report[0]);
    return Run{forkFailure ? forkFailure : execFailure, pid > 0 ? pid : 0};
}

void endJob(pid_t jobGroup, int polite) {
    if (jobAlive(jobGroup)) {
        signalJob(jobGroup, polite);
        signalJob(jobGroup, SIGCONT);
        if (awaitJobEnd(jobGroup, kGraceNanos, polite)) return;
    }
    if (!jobAlive(jobGroup)) return;
    signalJob(jobGroup, SIGKILL);
    awaitJobEnd(jobGroup, kKillWaitNanos, SIGKILL);
}

void stopJob(pid_t jobGroup) {
    kill(-jobGroup, SIGTSTP);
    const long long until = monotonicNanos() + kStopWaitNanos;
    while (!jobStopped(jobGroup) && monotonicNanos() < until) {
        const timespec step{0, 2'000'000};
        nanosleep(&step, nullptr);
    }
    kill(-jobGroup, SIGSTOP);
    visitJob(SIGSTOP);
}

void takeForeground() {
    if (!hasTerminal) return;
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcsetpgrp(kInput, getpgrp());
    hasTerminal = 0;
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace posix::child
