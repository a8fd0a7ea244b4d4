#include "intro/posix/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "intro/scene.h"
#include "posix/signal_actions.h"
#include "posix/terminal_io.h"

namespace intro {
namespace {

constexpr std::initializer_list<int> kFatalSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// How many times a write waits 100 ms for room before it gives up on the terminal.
constexpr int kRoomWaits = 20;

// What has to be undone. Read by the signal handler, hence the sig_atomic_t flags.
termios savedMode{};
termios quietMode{};
volatile std::sig_atomic_t modeChanged = 0;
volatile std::sig_atomic_t screenEntered = 0;
volatile std::sig_atomic_t continued = 0;
bool watchingKeys = false;

// Puts the screen and stdin's mode back as they were; async-signal-safe.
void restoreEverything() {
    if (screenEntered != 0) {
        screenEntered = 0;
        posix::writeAll(posix::kOutput, kLeaveScreen, kRoomWaits);
    }
    if (modeChanged != 0) {
        modeChanged = 0;
        posix::setModeNow(savedMode);
    }
}

// Restores the terminal, then lets the signal do what it would have done without us.
void onFatalSignal(int signal) {
    const int savedErrno = errno;
    restoreEverything();
    posix::raiseWithDefaultAction(signal);
    errno = savedErrno;
}

void onContinue(int) {
    continued = 1;
}

// A stop (the game's, when the game itself is stopped): the shell gets the normal screen, the
// terminal's own colours, cursor and mode; the continue brings the intro's screen back, which
// the next frame then draws whole.
void onStop(int signal) {
    const int savedErrno = errno;
    const bool entered = screenEntered != 0;
    const bool changed = modeChanged != 0;
    if (entered) posix::writeAll(posix::kOutput, kLeaveScreen, kRoomWaits);
    if (changed) posix::setModeNow(savedMode);
    struct sigaction own {};
    posix::raiseWithDefaultAction(signal, &own);  // stops here until continued
    sigaction(signal, &own, nullptr);
    if (changed) posix::setModeNow(quietMode);
    if (entered) posix::writeAll(posix::kOutput, kEnterScreen, kRoomWaits);
    continued = 1;
    errno = savedErrno;
}

// Installs the restoring handler for each fatal signal that is not being ignored, the one of
// a stop, and notes every continue after a stop.
void installSignalHandlers() {
    for (const int signal : kFatalSignals)
        posix::installHandler(signal, onFatalSignal, kFatalSignals);
    posix::installHandler(SIGTSTP, onStop, kFatalSignals);
    posix::installHandler(SIGCONT, onContinue, {});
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
        quietMode = quiet;
        modeChanged = 1;
        watchingKeys = ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
    }
    screenEntered = 1;
    posix::writeAll(posix::kOutput, kEnterScreen, kRoomWaits);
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
    return posix::writeAll(posix::kOutput, bytes, kRoomWaits);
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

bool takeContinued() {
    if (continued == 0) return false;
    continued = 0;
    return true;
}

}  // namespace intro
