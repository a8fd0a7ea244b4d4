#include "posix/signals.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "posix/child_job.h"
#include "posix/signal_actions.h"
#include "posix/terminal_io.h"
#include "terminal/modes.h"

namespace posix::signals {

namespace {

// What the game does with a signal.
enum class Action {
    Ending,        // restores the terminal, ends the child's job, and ends by the signal
    Crash,         // the same on a stack of its own, the child's job ended politely
    Stop,          // gives the shell its terminal back and stops
    Continue,      // the main flow takes the terminal back
    WindowChange,  // the main flow reads the window's size again
    Ignored,       // a broken pipe: the write that meets it fails instead
};

struct Handled {
    int signal;
    Action action;
};

// Every signal the game handles. The child's job gets each of them back as the game was
// started with it.
constexpr Handled kHandled[] = {
    {SIGTERM, Action::Ending},        {SIGHUP, Action::Ending}, {SIGQUIT, Action::Ending},
    {SIGINT, Action::Ending},         {SIGSEGV, Action::Crash}, {SIGBUS, Action::Crash},
    {SIGFPE, Action::Crash},          {SIGILL, Action::Crash},  {SIGABRT, Action::Crash},
    {SIGPIPE, Action::Ignored},       {SIGTSTP, Action::Stop},  {SIGCONT, Action::Continue},
    {SIGWINCH, Action::WindowChange},
};
constexpr std::size_t kHandledCount = std::size(kHandled);

// The handlers run with the ending signals and the background-terminal signal held off.
constexpr std::initializer_list<int> kHeldInHandlers = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGTTOU};

// Which of them the game was started with ignored: those stay ignored, in the child too.
bool startedIgnored[kHandledCount];
// The signal mask the game was started with, which the child gets.
sigset_t startMask;
sigset_t waitMaskValue;

// The terminal's own mode, as it was before the game started.
termios ownMode;
volatile sig_atomic_t modeSaved = 0;
volatile sig_atomic_t rawModeOn = 0;
// Set when the window changed size and not yet read again; starts set so that it is read once.
volatile sig_atomic_t windowChanged = 1;
// Whether the game's flags of the progressive keyboard protocol are pushed on the terminal.
volatile sig_atomic_t keyboardFlagsPushed = 0;
// Set by the continue signal: the game was stopped, and the terminal must be taken back.
volatile sig_atomic_t continued = 0;
// Where the shell's text should start if a signal ends the run: two buffers, one of them
// complete at any moment, so that a handler never reads one half written.
char endPositions[2][32];
volatile sig_atomic_t endPositionLength[2] = {0, 0};
volatile sig_atomic_t endPositionShown = 0;
// The cursor's own colour, as the restore gives it back, and whether the game's is set.
char cursorColourRestore[32];
volatile sig_atomic_t cursorColourRestoreLength = 0;
volatile sig_atomic_t cursorColourOn = 0;
// Whether the command interpreter has been started, which may have left its other screen on.
volatile sig_atomic_t childStarted = 0;
// The terminal's descriptor flags as the game found them.
volatile sig_atomic_t inputFlags = -1;
volatile sig_atomic_t outputFlags = -1;
// What the terminal still owes the game (see `setAnswersOwed`).
volatile sig_atomic_t answersAttributes = 0;
std::atomic<long long> attributesDueAt{0};
volatile sig_atomic_t othersOwed = 0;
static_assert(std::atomic<long long>::is_always_lock_free);
// How long a handler waits for the terminal's answers still owed, and what it read meanwhile.
constexpr long long kDrainNanos = 500'000'000;
char drained[1024];
volatile sig_atomic_t drainedLength = 0;
// A stack of its own for the crash handlers, so that a stack overflow can still restore.
alignas(16) char crashStack[64 * 1024];

// Whether `bytes` end the answer to the device attributes (`ESC [ ? ... c`), carrying on from
// `state` the scan of the bytes before them.
bool endsAttributes(const char* bytes, long n, int& state) {
    for (long i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c == '\x1b') {
            state = 1;
        } else if (state == 1) {
            state = c == '[' ? 2 : 0;
        } else if (state == 2) {
            state = c == '?' ? 3 : 0;
        } else if (state == 3) {
            if (c == 'c') return true;
            if (!((c >= '0' && c <= '9') || c == ';')) state = 0;
        }
    }
    return false;
}

// Pops the keyboard flags, and reads what the terminal still owes the game until the answer
// to the device attributes has come (asking them when answers are owed and nothing else
// marks their end, and the terminal answers them), for a bounded time; what it read is kept
// in `drained`.
void drainOwedAnswers() {
    if (keyboardFlagsPushed) {
        writeIfRoom(kOutput, console::modes::kKeyboardProtocolPop);
        keyboardFlagsPushed = 0;
    }
    // An answer to device attributes already asked marks the end of what is owed, however late
    // it comes (a slow link, a busy host); where none is awaited but other answers are owed,
    // fresh ones mark it.
    bool awaited = attributesDueAt.load() != 0;
    if (!awaited && othersOwed && answersAttributes &&
        writeIfRoom(kOutput, console::modes::kDeviceAttributesRequest))
        awaited = true;
    attributesDueAt.store(0);
    othersOwed = 0;
    if (!awaited) return;
    const long long until = monotonicNanos() + kDrainNanos;
    int state = 0;
    for (;;) {
        const long long left = until - monotonicNanos();
        if (left <= 0) return;
        pollfd fd{kInput, POLLIN, 0};
        const int ready = poll(&fd, 1, static_cast<int>(left / 1'000'000) + 1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (fd.revents & POLLIN) == 0) return;
        char buffer[256];
        const ssize_t n = ::read(kInput, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        const long kept = std::min<long>(n, static_cast<long>(sizeof drained) - drainedLength);
        std::memcpy(drained + drainedLength, buffer, static_cast<std::size_t>(kept));
        drainedLength = drainedLength + static_cast<sig_atomic_t>(kept);
        if (endsAttributes(buffer, n, state)) return;
    }
}

// Gives the terminal its modes, rendition and cursor back, without waiting on it, once what
// the terminal still owes the game has come (for a bounded time); with `moveCursor`, the
// cursor first goes where the shell's text should start.
void writeRestoreIfRoom(bool moveCursor = true) {
    drainOwedAnswers();
    if (childStarted) writeIfRoom(kOutput, console::modes::kLeaveOtherScreen);
    const int shown = endPositionShown;
    if (moveCursor)
        writeIfRoom(kOutput, std::string_view(endPositions[shown],
                                              static_cast<std::size_t>(endPositionLength[shown])));
    writeIfRoom(kOutput, console::modes::kEndOfRunRestore);
    if (cursorColourOn) {
        writeIfRoom(kOutput, std::string_view(cursorColourRestore,
                                              static_cast<std::size_t>(cursorColourRestoreLength)));
        cursorColourOn = 0;
    }
}

// A stop from outside: the terminal goes back to the shell's mode, the game stops, and when
// it goes on the main flow takes the terminal back (see `takeContinued`).
void onStop(int signal) {
    const int savedErrno = errno;
    // The stop is made pending at once and held off until the terminal is the shell's again.
    // A continue that comes meanwhile drops it (the kernel drops a pending stop then), so that
    // whatever the order of stops and continues, the last one wins; and the kernel ignores it
    // where the process group is orphaned (no shell could continue it).
    struct sigaction own {};
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal, &dfl, &own);
    raise(signal);  // pending: the signal is held off in its own handler
    // The child's job stops with the game, so that it never draws over the shell's prompt
    // (one that takes the stop signal gives the terminal back first, as the intro does), and
    // the shell gets the terminal in its own mode; both come back with the continue.
    const pid_t jobGroup = child::group;
    termios jobMode{};
    const bool jobModeSaved = jobGroup > 0 && tcgetattr(kInput, &jobMode) == 0;
    if (jobGroup > 0) child::stopJob(jobGroup);
    if (rawModeOn || jobGroup > 0) {
        // Stopped with a wrapper of its job, the shell may have the terminal already and have
        // written its prompt: the cursor then stays where the shell left it.
        const pid_t foreground = tcgetpgrp(kInput);
        const bool ours = foreground == getpgrp() ||
                          (jobGroup > 0 && child::hasTerminal && foreground == jobGroup);
        writeRestoreIfRoom(ours);
    }
    if (modeSaved) setModeNow(ownMode);
    rawModeOn = 0;
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signal);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stops here until continued
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    sigaction(signal, &own, nullptr);
    if (jobGroup > 0 && child::group == jobGroup) {
        if (jobModeSaved) setModeNow(jobMode);
        // Brought to the foreground, the game hands it on to the job (the background-terminal
        // signal is held off in the handler).
        if (child::hasTerminal && tcgetpgrp(kInput) == getpgrp()) tcsetpgrp(kInput, jobGroup);
        kill(-jobGroup, SIGCONT);
    }
    continued = 1;
    errno = savedErrno;
}

void onContinue(int) {
    continued = 1;
    windowChanged = 1;
}

void onWindowChange(int) {
    windowChanged = 1;
}

// Restores the terminal, ending the child's job with `childSignal`, then ends the program by
// `signal` with its default action.
void endBySignal(int signal, int childSignal) {
    restoreTerminal(childSignal);
    raiseWithDefaultAction(signal);
}

void onEndingSignal(int signal) {
    endBySignal(signal, signal);
}

// After a crash; runs on a stack of its own, so a stack overflow is no exception.
void onCrashSignal(int signal) {
    endBySignal(signal, SIGTERM);
}

void restoreTerminalAtExit() {
    restoreTerminal(SIGTERM);
}

}  // namespace

void install() {
    if (tcgetattr(kInput, &ownMode) == 0) modeSaved = 1;
    inputFlags = fcntl(kInput, F_GETFL);
    outputFlags = fcntl(kOutput, F_GETFL);
    stack_t stack{};
    stack.ss_sp = crashStack;
    stack.ss_size = sizeof crashStack;
    sigaltstack(&stack, nullptr);
    for (std::size_t i = 0; i < kHandledCount; ++i) {
        const Handled& h = kHandled[i];
        void (*handler)(int) = SIG_IGN;
        int flags = 0;
        switch (h.action) {
            case Action::Ending:
                handler = onEndingSignal;
                break;
            case Action::Crash:
                handler = onCrashSignal;
                flags = SA_ONSTACK;
                break;
            case Action::Stop:
                handler = onStop;
                break;
            case Action::Continue:
                handler = onContinue;
                break;
            case Action::WindowChange:
                handler = onWindowChange;
                break;
            case Action::Ignored:
                break;
        }
        startedIgnored[i] = !installHandler(h.signal, handler, kHeldInHandlers, flags);
    }
#ifdef __linux__
    // What the child's job leaves behind when the interpreter ends comes to the game, which
    // can then tell when that job is gone.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGWINCH);
    sigprocmask(SIG_BLOCK, &block, &startMask);
    waitMaskValue = startMask;
    sigdelset(&waitMaskValue, SIGWINCH);
    std::atexit(restoreTerminalAtExit);
    std::set_terminate([] {
        restoreTerminalAtExit();
        std::abort();
    });
}

void resetForChild() {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (std::size_t i = 0; i < kHandledCount; ++i)
        if (!startedIgnored[i]) sigaction(kHandled[i].signal, &dfl, nullptr);
    sigprocmask(SIG_SETMASK, &startMask, nullptr);
}

const sigset_t& waitMask() {
    return waitMaskValue;
}

const termios* savedMode() {
    return modeSaved ? &ownMode : nullptr;
}

// The flag is set first, so that a stop arriving in between still gives the shell its mode.
void enterRawMode() {
    rawModeOn = 1;
    setModeNow(rawMode(ownMode));
}

// The flag is cleared only afterwards, so that a signal arriving in between still restores.
void restoreMode() {
    if (!rawModeOn) return;
    if (modeSaved) setModeNow(ownMode);
    rawModeOn = 0;
}

StopsHeld::StopsHeld() {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_BLOCK, &stop, &before_);
}

StopsHeld::~StopsHeld() {
    sigprocmask(SIG_SETMASK, &before_, nullptr);
}

void setKeyboardPushed(bool pushed) {
    keyboardFlagsPushed = pushed ? 1 : 0;
}

bool keyboardPushed() {
    return keyboardFlagsPushed != 0;
}

void setCursorColourRestore(std::string_view bytes) {
    const std::size_t length = std::min(bytes.size(), sizeof cursorColourRestore);
    std::memcpy(cursorColourRestore, bytes.data(), length);
    cursorColourRestoreLength = static_cast<sig_atomic_t>(length);
}

void setCursorColourSet(bool set) {
    cursorColourOn = set ? 1 : 0;
}

bool cursorColourSet() {
    return cursorColourOn != 0;
}

void setChildStarted() {
    childStarted = 1;
}

void setEndPosition(std::string_view bytes) {
    const int next = 1 - endPositionShown;
    const std::size_t length = std::min(bytes.size(), sizeof endPositions[next]);
    std::memcpy(endPositions[next], bytes.data(), length);
    endPositionLength[next] = static_cast<sig_atomic_t>(length);
    endPositionShown = next;
}

bool takeContinued() {
    if (!continued) return false;
    continued = 0;
    return true;
}

void windowMayHaveChanged() {
    windowChanged = 1;
}

bool takeWindowChanged() {
    if (!windowChanged) return false;
    windowChanged = 0;
    return true;
}

void setAnswersOwed(bool answersDeviceAttributes, long long attributesDue, bool othersStillOwed) {
    answersAttributes = answersDeviceAttributes ? 1 : 0;
    attributesDueAt.store(attributesDue);
    othersOwed = othersStillOwed ? 1 : 0;
}

std::string_view takeDrained() {
    const std::string_view bytes(drained, static_cast<std::size_t>(drainedLength));
    drainedLength = 0;
    return bytes;
}

void restoreDescriptorFlags() {
    if (inputFlags >= 0) fcntl(kInput, F_SETFL, inputFlags);
    if (outputFlags >= 0) fcntl(kOutput, F_SETFL, outputFlags);
}

// What the child's job writes on its way out (leaving its other screen, say) comes before the
// restore.
void restoreTerminal(int childSignal) {
    const pid_t jobGroup = child::group;
    if (jobGroup > 0) child::endJob(jobGroup, childSignal);
    if (!rawModeOn && jobGroup <= 0) return;
    child::takeForeground();
    writeRestoreIfRoom();
    restoreDescriptorFlags();
    if (modeSaved) setModeNow(ownMode);
    rawModeOn = 0;
}

}  // namespace posix::signals
