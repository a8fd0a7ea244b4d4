/*
 * Forks a program onto a pseudo-terminal and plays the terminal at the other end. Output is read
 * in pump, which keeps the raw bytes, feeds the emulated screen and sends back the answers a
 * terminal would give; the waiting methods are loops around it. Nothing is read between calls, so
 * a test has to keep waiting on the session for the screen to advance. The parent holds both ends
 * open, the program's end for modes, flow control and flags, until hangUp or the destructor closes
 * them.
 */
#include "support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "terminal/modes.h"
#include "terminal/sequences.h"

namespace testing_support {

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool screenContains(const VtermMirror& mirror, const std::string& text) {
    // Rows count from 1 and are searched one at a time, so a text that wraps onto the next row is
    // not found.
    for (int r = 1; r <= mirror.rows(); ++r)
        if (mirror.rowText(r).find(text) != std::string::npos) return true;
    return false;
}

PtySession::PtySession(const std::string& program, const std::vector<std::string>& environment,
                       int rows, int columns, const std::string& directory)
    : mirror_(rows, columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("openpty failed");
    // Taken before the fork, while the program cannot have changed the mode yet.
    tcgetattr(slave_, &initial_);
    pid_ = fork();
    if (pid_ == 0) {
        // A new session has no controlling terminal, which the next call needs in order to set
        // one. It also makes the child's pid its process group, which the destructor signals.
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        const rlimit noCore{0, 0};  // crash tests leave no core files behind
        setrlimit(RLIMIT_CORE, &noCore);
        dup2(slave_, 0);
        dup2(slave_, 1);
        dup2(slave_, 2);
        close(master_);
        // If the descriptor is itself 0, 1 or 2, closing it would take away a standard stream.
        if (slave_ > 2) close(slave_);
        setenv("TERM", "xterm-256color", 1);  // unless the test names another
        for (const std::string& e : environment) {
            const std::size_t eq = e.find('=');
            // TERM= has its sign at 4 and a size of 5, so TERM is removed; TERM=dumb sets it to
            // dumb.
            if (eq + 1 == e.size()) {
                unsetenv(e.substr(0, eq).c_str());
            } else {
                setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
            }
        }
        // A failed chdir ends the child with 126 and a failed exec with 127. _exit keeps the
        // forked copy from running the test program's exit handlers.
        if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

PtySession::~PtySession() {
    // Once waitExit has reaped the program its pid may belong to another process, so it is
    // signalled only while status_ is empty.
    if (pid_ > 0 && !status_) {
        // Output stopped by the terminal would keep a process stuck in the kernel, where even
        // the kill signal waits for it.
        if (slave_ >= 0) tcflow(slave_, TCOON);
        kill(-pid_, SIGKILL);  // the program's process group, with what it started there
        // Reaches the child even if it has not yet come to setsid and its group does not exist.
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
}

void PtySession::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take only part of the bytes, so the rest is offered again; an error drops
        // what is left without a report.
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool PtySession::sendWhileReading(std::string_view bytes, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    const int flags = fcntl(master_, F_GETFL);
    // With a blocking write both sides could stand still, the program waiting for its output to be
    // read. The old flags are put back at the end, since send counts on a write that waits.
    fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    while (!bytes.empty() && secondsSince(start) <= seconds) {
        const ssize_t n = ::write(master_, bytes.data(), std::min<std::size_t>(bytes.size(), 512));
        if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
        // After progress only output already there is read; when the terminal takes nothing, the
        // wait of 1 ms keeps the loop from spinning.
        pump(n > 0 ? 0 : 1);
    }
    fcntl(master_, F_SETFL, flags);
    return bytes.empty();
}

void PtySession::stopOutput(bool stop) {
    tcflow(slave_, stop ? TCOOFF : TCOON);
}

void PtySession::resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // The mirror changes first, so that what the program redraws after the size signal lands on a
    // screen of the new size.
    mirror_.resize(rows, columns);
    ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::hangUp() {
    close(master_);
    // The -1 tells pump, mode, setMode and the destructor that the terminal is gone.
    master_ = -1;
    close(slave_);
    slave_ = -1;
}

void PtySession::answer(const std::string& bytes) {
    if (answerDelayMs_ == 0 && answerSplitMs_ == 0) {
        send(bytes);
        return;
    }
    // With a delay of 200 ms and a gap of 50, an answer of 10 bytes goes out as 5 bytes after 200
    // ms and 5 after 250. A single byte cannot be cut and is only delayed.
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerDelayMs_);
    if (answerSplitMs_ == 0 || bytes.size() < 2) {
        lateAnswers_.emplace_back(due, bytes);
        return;
    }
    const std::size_t half = bytes.size() / 2;
    lateAnswers_.emplace_back(due, bytes.substr(0, half));
    lateAnswers_.emplace_back(due + std::chrono::milliseconds(answerSplitMs_), bytes.substr(half));
}

int PtySession::descriptorFlags() const {
    return fcntl(slave_, F_GETFL);
}

void PtySession::followKeyboardStack(std::string_view chunk) {
    // CSI > flags u pushes, CSI < n u pops n (1 when left out), CSI = flags u sets the top,
    // CSI ? u asks for the top.
    for (std::size_t i = chunk.find("\x1b["); i != std::string_view::npos;
         i = chunk.find("\x1b[", i + 1)) {
        // For CSI > 5 u at i = 0, the kind is at 2, the digits start at 3 and end is 4, the u.
        // Sequences with another final byte are skipped.
        const std::size_t end = chunk.find_first_not_of("0123456789;", i + 3);
        if (i + 2 >= chunk.size() || end == std::string_view::npos || chunk[end] != 'u') continue;
        const char kind = chunk[i + 2];
        const std::string digits(chunk.substr(i + 3, end - i - 3));
        // atoi stops at a semicolon, so only the first parameter counts.
        const int n = digits.empty() ? 0 : std::atoi(digits.c_str());
        if (kind == '>') {
            keyboardStack_.push_back(n);
        } else if (kind == '<') {
            for (int k = 0; k < std::max(n, 1) && !keyboardStack_.empty(); ++k)
                keyboardStack_.pop_back();
        } else if (kind == '=') {
            // Setting flags on an empty stack makes an entry, which keyboardStackDepth then
            // counts.
            if (keyboardStack_.empty()) keyboardStack_.push_back(0);
            keyboardStack_.back() = n;
        } else if (kind == '?' && end == i + 3) {
            answer(console::sequences::keyboardFlagsReport(
                keyboardStack_.empty() ? 0 : keyboardStack_.back()));
        }
    }
}

int PtySession::sendDueAnswers() {
    const auto now = std::chrono::steady_clock::now();
    // Only the front is looked at, so answers leave in the order they were queued, even if a later
    // one falls due first.
    while (!lateAnswers_.empty() && lateAnswers_.front().first <= now) {
        send(lateAnswers_.front().second);
        lateAnswers_.erase(lateAnswers_.begin());
    }
    if (lateAnswers_.empty()) return -1;
    // Rounded up, so that 0.4 ms left gives 1 and not 0, which would make pump poll without
    // waiting.
    return static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(lateAnswers_.front().first - now).count());
}

bool PtySession::pump(int timeoutMs) {
    if (master_ < 0) {
        // The wait is still spent after a hang-up; otherwise the loops that call this would spin.
        if (timeoutMs > 0) usleep(static_cast<useconds_t>(timeoutMs) * 1000);
        return false;
    }
    // A late answer is sent when it is due, within the wait.
    for (int next = sendDueAnswers(); next >= 0 && next < timeoutMs; next = sendDueAnswers()) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, next) > 0) break;
        timeoutMs -= next;
    }
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0 || (fd.revents & POLLIN) == 0) return false;
    char buffer[65536];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    const std::string_view chunk(buffer, static_cast<std::size_t>(n));
    // Its answer comes before that to the device attributes, which libvterm gives.
    if (modelKeyboardStack_) {
        followKeyboardStack(chunk);
    } else if (answerKeyboardQuery_ &&
               chunk.find(console::modes::kKeyboardProtocolQuery) != std::string_view::npos) {
        answer(console::sequences::keyboardFlagsReport(0));
    }
    mirror_.feed(chunk);
    // The emulator's own replies take the same way as the keyboard answer, so delay and splitting
    // apply to them too.
    const std::string replies = mirror_.takeReplies();
    if (!replies.empty()) answer(replies);
    return true;
}

bool PtySession::waitFor(const std::function<bool(const VtermMirror&)>& done, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    // The screen is checked before the time, so a condition that already holds succeeds even with
    // 0 seconds. The added millisecond keeps a remainder below 1 ms from becoming a poll without a
    // wait.
    while (!done(mirror_)) {
        const double left = seconds - secondsSince(start);
        if (left <= 0) return false;
        pump(static_cast<int>(left * 1000) + 1);
    }
    return true;
}

bool PtySession::waitForText(const std::string& text, double seconds) {
    return waitFor([&text](const VtermMirror& m) { return screenContains(m, text); }, seconds);
}

void PtySession::waitQuiet(int quietMs) {
    // Each piece of output starts the quiet time anew, so a program that keeps writing keeps this
    // waiting.
    while (pump(quietMs)) {
    }
}

std::optional<int> PtySession::waitExit(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    while (!status_) {
        // A program blocked on a full terminal could not end, so its output is drained before
        // asking whether it has.
        while (pump(0)) {
        }
        int status = 0;
        rusage usage{};
        // wait4 also gives the resource usage. It can reap the child just once, so the status is
        // kept and later calls return it straight away.
        if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
            status_ = status;
            cpuSeconds_ =
                static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            // Output written just before the end may still be in the terminal; it is read until 20
            // ms bring nothing more.
            while (pump(20)) {
            }
            break;
        }
        if (secondsSince(start) > seconds) return std::nullopt;
        pump(10);
    }
    return status_;
}

termios PtySession::mode() const {
    // After a hang-up the result is all zeros.
    termios t{};
    if (slave_ >= 0) tcgetattr(slave_, &t);
    return t;
}

void PtySession::setMode(const termios& mode) {
    // TCSANOW applies the mode at once, without waiting for output or discarding input already
    // typed.
    if (slave_ >= 0) tcsetattr(slave_, TCSANOW, &mode);
}

}  // namespace testing_support
