#include "terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

#include "scene.h"

namespace intro {
namespace {

constexpr std::string_view kEnterSequence = kEnterScreen;
constexpr const auto& kLeaveSequence = kLeaveScreen;

constexpr std::array<int, 4> kFatalSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What has to be undone. Read by the signal handler, hence the sig_atomic_t flags.
termios savedMode{};
volatile std::sig_atomic_t modeChanged = 0;
volatile std::sig_atomic_t screenEntered = 0;
bool watchingKeys = false;

// Writes bytes to stdout, riding out interruptions and a non-blocking descriptor; safe to call
// from a signal handler.
bool writeAll(const char* data, std::size_t size) {
    int waits = 20;
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waits-- > 0) {
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            ::poll(&out, 1, 100);
        } else {
            return false;
        }
    }
    return true;
}

// Puts the screen and stdin's mode back as they were; async-signal-safe.
void restoreEverything() {
    if (screenEntered != 0) {
        screenEntered = 0;
        writeAll(kLeaveSequence, sizeof kLeaveSequence - 1);
    }
    if (modeChanged != 0) {
        modeChanged = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
    }
}

// Restores the terminal, then lets the signal do what it would have done without us.
void onFatalSignal(int signal) {
    const int savedErrno = errno;
    restoreEverything();
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);  // delivered as soon as the handler returns and the signal is unblocked
    errno = savedErrno;
}

// Installs the restoring handler for each fatal signal that is not being ignored.
void installSignalHandlers() {
    for (const int signal : kFatalSignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        sigemptyset(&action.sa_mask);
        for (const int other : kFatalSignals) sigaddset(&action.sa_mask, other);
        ::sigaction(signal, &action, nullptr);
    }
}

// Reads the input that is waiting right now so no key leaks to the game; never blocks.
void swallowPendingInput() {
    std::array<char, 256> buffer{};
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (n < static_cast<ssize_t>(buffer.size())) return;
    }
}

}  // namespace

void enterTerminal() {
    installSignalHandlers();
    if (::isatty(STDIN_FILENO) != 0 && ::tcgetattr(STDIN_FILENO, &savedMode) == 0) {
        termios quiet = savedMode;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        // Ctrl-S would stop the output until Ctrl-Q; it is a key like any other here.
        quiet.c_iflag &= ~static_cast<tcflag_t>(IXON);
        // With no minimum count and no timer, read returns at once with what is there.
        quiet.c_cc[VMIN] = 0;
        quiet.c_cc[VTIME] = 0;
        // Ctrl-Z would stop us with the alternate screen up; let it end the intro like any key.
        quiet.c_cc[VSUSP] = _POSIX_VDISABLE;
        modeChanged = 1;
        watchingKeys = ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
    }
    screenEntered = 1;
    writeAll(kEnterSequence.data(), kEnterSequence.size());
}

void leaveTerminal() {
    restoreEverything();
    watchingKeys = false;
}

Size drawingSize() {
    Size size{kWidth, kHeight / 2};
    winsize window{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 &&
        window.ws_row > 0) {
        size.columns = std::min<int>(size.columns, window.ws_col);
        size.rows = std::min<int>(size.rows, window.ws_row);
    }
    return size;
}

bool writeOut(std::string_view bytes) {
    return writeAll(bytes.data(), bytes.size());
}

bool keyBefore(Clock::time_point deadline) {
    for (;;) {
        const Clock::time_point now = Clock::now();
        const int timeout =
            deadline > now
                ? static_cast<int>(
                      std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count())
                : 0;
        // poll never times out early, so a timeout means the deadline has passed; an
        // interruption goes round again with the time that is left.
        if (!watchingKeys) {
            if (::poll(nullptr, 0, timeout) == 0) return false;
            continue;
        }
        pollfd in{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&in, 1, timeout);
        if (ready > 0) {
            swallowPendingInput();
            return true;
        }
        if (ready == 0) return false;
    }
}

}  // namespace intro
