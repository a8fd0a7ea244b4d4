// Starts a program as its child and reports through a descriptor first the child's process id,
// then its end: the wait status and the peak memory (maximum resident set size) from wait4.
// The kernel counts into that peak the memory a process had before it started the program,
// which is a copy of its parent; started from this launcher, linked statically and doing
// nothing else, that copy is small, so the peak is the program's own.
//
// Usage: rusage_launcher FD PROGRAM
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

void report(int fd, const char* line, int length) {
    if (length > 0 && write(fd, line, static_cast<std::size_t>(length)) != length) _exit(125);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 126;
    const int fd = std::atoi(argv[1]);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd);
        execl(argv[2], argv[2], static_cast<char*>(nullptr));
        _exit(127);
    }
    char line[96];
    report(fd, line, std::snprintf(line, sizeof line, "pid %d\n", static_cast<int>(pid)));
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) return 125;
    report(fd, line, std::snprintf(line, sizeof line, "end %d %ld\n", status, usage.ru_maxrss));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
