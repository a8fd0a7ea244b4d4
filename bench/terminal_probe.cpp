/*
 * Runs programs on pseudo-terminals of 25 rows and 80 columns and measures them from the master
 * side. PtyProgram starts a program, directly or through a launcher that reports process id,
 * status and peak memory over a pipe. Its output passes through pump or roundTrip, which count the
 * bytes and feed the screen mirror that waitForText searches. A program can stall when nobody
 * reads its terminal, so waitForText and waitExit keep pumping. PauseProbe forks without exec,
 * runs the real console in the child, and gathers the lateness of its pauses through repeated
 * calls of step.
 */
#include "terminal_probe.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "console/console.h"
#include "posix/posix_terminal.h"

extern char** environ;

namespace bench {

namespace {

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Searches row by row, so a text that wraps onto a second row is not found.
bool screenShows(const testing_support::VtermMirror& mirror, const std::string& text) {
    for (int r = 1; r <= mirror.rows(); ++r)
        if (mirror.rowText(r).find(text) != std::string::npos) return true;
    return false;
}

void openTerminal(int& master, int& slave) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("openpty failed");
}

// In a new child: the terminal's slave side becomes its controlling terminal and its standard
// input and output (and error, when `error` is set); every other descriptor but `keep` closes.
void takeTerminal(int slave, bool error, int keep) {
    // Only a session leader can acquire a controlling terminal, so setsid has to precede
    // TIOCSCTTY. It also makes the child the leader of its own process group, which
    // PtyProgram::kill relies on.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    if (error) dup2(slave, 2);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keep) close(fd);
}

// The pauses the probe times, in seconds.
constexpr int kPauseSchedule[] = {1, 1, 1, 1, 3, 3};

// The child side of the pause probe: the console on the real terminal, timing its pauses.
[[noreturn]] void runPauseChild(int slave, int results) {
    takeTerminal(slave, false, results);
    std::string report;
    {
        // The console and the terminal live in this inner scope so that their destructors run
        // before the report is sent; _exit at the end would skip them.
        const auto terminal = posix::PosixTerminal::open();
        if (!terminal) _exit(2);
        console::Console con(*terminal);
        con.selectTextMode();  // the first drawing, out of the way of the timing
        int k = 0;
        for (int seconds : kPauseSchedule) {
            // Each pause starts some way into a tick, at a different point each time, but far
            // enough from its end that the probe's reading of the clock and the pause's own
            // fall in the same tick.
            const console::Nanos phase = 1'000'000 + (k++ * 7'000'000) % 45'000'000;
            // Aims at the start of the next tick plus the phase, which runs 1, 8, 15, 22, 29 and
            // 36 ms over the six pauses.
            const console::Nanos begin =
                console::tickStart(console::tickAt(terminal->now()) + 1) + phase;
            std::this_thread::sleep_for(std::chrono::nanoseconds(begin - terminal->now()));
            const console::Nanos t0 = terminal->now();
            con.pause(seconds);
            const console::Nanos t1 = terminal->now();
            // The pause is due at a tick boundary, counted from the tick that holds t0 rather than
            // from t0 itself. The reported difference is the lateness in nanoseconds, negative if
            // the pause ended early.
            const console::Nanos due =
                console::tickStart(console::tickAt(t0) + console::pauseTicks(seconds));
            report += std::to_string(seconds) + " " + std::to_string(t1 - due) + "\n";
        }
    }
    // Marks the report as complete; step sets its success flag only after reading this word.
    report += "done\n";
    std::string_view rest = report;
    while (!rest.empty()) {
        const ssize_t n = ::write(results, rest.data(), rest.size());
        if (n <= 0) _exit(1);
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    _exit(0);
}

}  // namespace

// Everything that allocates is prepared before the fork, leaving the child only system calls up to
// execve. The start time is taken just before the fork, so it includes the cost of starting the
// process.
PtyProgram::PtyProgram(const std::string& program, const std::vector<std::string>& environment,
                       bool measured) {
    int slave = -1;
    openTerminal(master_, slave);
    int reports[2] = {-1, -1};
    if (measured && pipe(reports) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<std::string> extra = environment;
    // Added last, so it replaces a TERM from the caller as well as an inherited one.
    extra.emplace_back("TERM=xterm-256color");
    for (const std::string& e : extra) {
        // The prefix keeps its '=', so that "TERM=" does not also remove a variable such as
        // "TERMINFO=". Entries have to be of the form NAME=value.
        const std::string name = e.substr(0, e.find('=') + 1);
        std::erase_if(env, [&name](const std::string& have) { return have.starts_with(name); });
        env.push_back(e);
    }
    // These pointers lead into the strings of env, which must not change from here on.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    std::string launcher = LAUNCHER_BINARY;
    std::string fd = std::to_string(reports[1]);
    char* direct[] = {path.data(), nullptr};
    char* launched[] = {launcher.data(), fd.data(), path.data(), nullptr};
    started_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
        // The launcher inherits the pipe's write end under the number passed in its arguments.
        // Without a launcher reports[1] is -1 and no descriptor is spared.
        takeTerminal(slave, true, reports[1]);
        execve(measured ? launcher.c_str() : path.c_str(), measured ? launched : direct,
               envp.data());
        _exit(127);
    }
    close(slave);
    program_ = pid_;
    if (measured) {
        // With this copy open, readLauncherEnd would never see the end of the pipe.
        close(reports[1]);
        launcher_ = reports[0];
        // The launcher's first report names the program's process.
        std::string line;
        // Reads single bytes to stop exactly at the newline, leaving the later "end" line in the
        // pipe. A line "pid 4711" makes program_ 4711, while pid_ stays the launcher's.
        char c = 0;
        while (::read(launcher_, &c, 1) == 1 && c != '\n') line += c;
        if (line.starts_with("pid ")) program_ = std::stoi(line.substr(4));
    }
}

// Reads until the launcher's end of the pipe closes, then replaces the launcher's own status and
// peak from wait4 with the program's: "end 0 5120" gives status 0 and 5120 KiB. Without an "end"
// line, as after a kill, the wait4 values stay. A second call does nothing.
void PtyProgram::readLauncherEnd() {
    if (launcher_ < 0) return;
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = ::read(launcher_, buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(launcher_);
    launcher_ = -1;
    std::istringstream in(report);
    std::string word;
    if (in >> word && word == "end") in >> status_ >> peakKiB_;
}

PtyProgram::~PtyProgram() {
    kill();
    close(master_);
    if (launcher_ >= 0) close(launcher_);
}

void PtyProgram::kill() {
    // Once reaped, the process id may belong to another process and must not be signalled.
    if (reaped_ || pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);  // the whole process group: a launcher and its program
    waitExitBlocking();
}

void PtyProgram::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// True only if output was read; a timeout, an error and a closed terminal all give false. The
// mirror's replies to the program's terminal queries are sent back as input.
bool PtyProgram::pump(int timeoutMs) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0 || (fd.revents & POLLIN) == 0) return false;
    char buffer[65536];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    bytesRead_ += static_cast<std::size_t>(n);
    mirror_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    const std::string replies = mirror_.takeReplies();
    if (!replies.empty()) send(replies);
    return true;
}

bool PtyProgram::waitForText(const std::string& text, double seconds) {
    const auto start = Clock::now();
    while (!screenShows(mirror_, text)) {
        const double left = seconds - secondsSince(start);
        if (left <= 0) return false;
        // The added millisecond rounds up: with 0.4 ms left the cast gives 0, and poll would
        // return at once instead of waiting.
        pump(static_cast<int>(left * 1000) + 1);
    }
    return true;
}

// Each read starts a new interval of quietMs, so a program that keeps writing keeps this waiting
// without limit.
void PtyProgram::waitQuiet(int quietMs) {
    while (pump(quietMs)) {
    }
}

// Reads the terminal itself instead of calling pump, so that the mirror's work falls outside the
// measured time. Any output containing the key's byte ends the wait, so earlier output should be
// drained first, for instance with waitQuiet. Two seconds of silence or a failed read give
// duration::max().
Clock::duration PtyProgram::roundTrip(char key) {
    std::string got;
    const auto start = Clock::now();
    send(std::string_view(&key, 1));
    char buffer[4096];
    for (;;) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, 2000) <= 0) return Clock::duration::max();
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return Clock::duration::max();
        got.append(buffer, static_cast<std::size_t>(n));
        if (got.find(key) != std::string::npos) break;
    }
    const auto took = Clock::now() - start;
    bytesRead_ += got.size();
    mirror_.feed(got);
    return took;
}

bool PtyProgram::waitExit(double seconds) {
    const auto start = Clock::now();
    while (!reaped_) {
        // Drains the output before asking for the exit, since a program blocked on a full terminal
        // cannot end. On a timeout the program is left running.
        while (pump(0)) {
        }
        rusage usage{};
        if (wait4(pid_, &status_, WNOHANG, &usage) == pid_) {
            reaped_ = true;
            peakKiB_ = usage.ru_maxrss;
            readLauncherEnd();
            break;
        }
        if (secondsSince(start) > seconds) return false;
        pump(10);
    }
    return true;
}

// Nothing reads the terminal here, so the program must be able to end without further reading. The
// time is taken before the launcher's report is read, which keeps that work out of it.
Clock::time_point PtyProgram::waitExitBlocking() {
    while (!reaped_) {
        rusage usage{};
        if (wait4(pid_, &status_, 0, &usage) == pid_) {
            reaped_ = true;
            peakKiB_ = usage.ru_maxrss;
        }
    }
    const auto ended = Clock::now();
    readLauncherEnd();
    return ended;
}

std::size_t PtyProgram::takeBytesRead() {
    const std::size_t n = bytesRead_;
    bytesRead_ = 0;
    return n;
}

ProcessStats readStats(pid_t pid) {
    ProcessStats stats;
    const std::string dir = "/proc/" + std::to_string(pid);
    {
        std::ifstream in(dir + "/stat");
        std::string line;
        std::getline(in, line);
        // The name in parentheses may itself contain spaces or parentheses, so the split starts
        // after the last one: "12 (a b) S 1" leaves "S 1", with S as field 3. The process must not
        // have been reaped yet.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        long long utime = 0;
        long long stime = 0;
        // After the name come the fields from the third on; utime and stime are the 14th and
        // 15th.
        for (int n = 3; n <= 15 && fields >> field; ++n) {
            if (n == 14) utime = std::stoll(field);
            if (n == 15) stime = std::stoll(field);
        }
        stats.cpuTicks = utime + stime;
    }
    {
        std::ifstream in(dir + "/schedstat");
        long long onCpu = 0;
        if (in >> onCpu) stats.cpuNanos = onCpu;
    }
    std::ifstream in(dir + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // Matching at the start of the line keeps this from also taking the "nonvoluntary" line.
        if (line.starts_with("voluntary_ctxt_switches:"))
            stats.voluntary = std::stoll(line.substr(line.find(':') + 1));
        if (line.starts_with("nonvoluntary_ctxt_switches:"))
            stats.involuntary = std::stoll(line.substr(line.find(':') + 1));
    }
    return stats;
}

PauseProbe::PauseProbe() {
    int slave = -1;
    openTerminal(master_, slave);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
        close(pipeEnds[0]);
        runPauseChild(slave, pipeEnds[1]);
    }
    close(slave);
    // Leaves the child as the only writer, so that its exit, however it comes, shows up in step as
    // the end of the pipe.
    close(pipeEnds[1]);
    results_ = pipeEnds[0];
}

PauseProbe::~PauseProbe() {
    // step sets pid_ to -1 once it has reaped the child, so no foreign process is killed here.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(master_);
    if (results_ >= 0) close(results_);
}

// Returns true while the child may still be running, a timeout included, and false once the report
// has been evaluated. The caller repeats it until false.
bool PauseProbe::step(int timeoutMs) {
    if (results_ < 0) return false;
    pollfd fds[2] = {{master_, POLLIN, 0}, {results_, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0) return true;
    char buffer[65536];
    if (fds[0].revents & POLLIN) {
        // What the console draws is read and dropped, so that its writes never wait.
        if (::read(master_, buffer, sizeof buffer) < 0) {
        }
    }
    // A pipe whose writer is gone and which holds no data signals POLLHUP without POLLIN; the read
    // then returns 0, which leads to the evaluation below.
    if (fds[1].revents & (POLLIN | POLLHUP)) {
        const ssize_t n = ::read(results_, buffer, sizeof buffer);
        if (n > 0) {
            report_.append(buffer, static_cast<std::size_t>(n));
            return true;
        }
        close(results_);
        results_ = -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        std::istringstream lines(report_);
        std::string first;
        // Each pair is the pause's length and its lateness: "3 250000" is a pause of 3 seconds
        // that ended 0.25 ms late.
        while (lines >> first) {
            if (first == "done") {
                succeeded_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
                break;
            }
            PauseSample sample;
            sample.seconds = std::stoi(first);
            lines >> sample.lateNanos;
            samples_.push_back(sample);
        }
        return false;
    }
    return true;
}

}  // namespace bench
