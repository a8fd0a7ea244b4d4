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

// Whether any process of the group is still there, after reaping those of them that are the
// game's own children.
bool groupAlive(pid_t jobGroup) {
    int status = 0;
    while (waitpid(-jobGroup, &status, WNOHANG) > 0) {
    }
    return kill(-jobGroup, 0) == 0 || errno == EPERM;
}

// Waits up to `nanos` for the group to be gone; whether it is.
bool awaitGroupEnd(pid_t jobGroup, long long nanos) {
    const long long until = monotonicNanos() + nanos;
    while (groupAlive(jobGroup)) {
        if (monotonicNanos() >= until) return false;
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
    if (stat((dir + "/pixel.exe").c_str(), &st) == 0) return dir;
    const std::string installed = dir + "/" + build_config::kIntroFromGame;
    if (stat((installed + "/pixel.exe").c_str(), &st) == 0) return installed;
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
            // A job stopped by a key of the terminal would wait for ever: it goes on.
            if (done == pid && WIFSTOPPED(status)) {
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
    if (!groupAlive(jobGroup)) return;
    kill(-jobGroup, polite);
    kill(-jobGroup, SIGCONT);
    if (awaitGroupEnd(jobGroup, kGraceNanos)) return;
    kill(-jobGroup, SIGKILL);
    awaitGroupEnd(jobGroup, kKillWaitNanos);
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
