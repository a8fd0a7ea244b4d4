#include "console/posix_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#ifdef STREETFOX_TERMINFO
#include <curses.h>
#include <term.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "build_config.h"
#include "console/locale_charset.h"
#include "console/terminal_modes.h"
#include "console/terminal_replies.h"

extern char** environ;

namespace console {

namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;

// The terminal's own mode, as it was before the game started; read by the signal handlers.
struct termios savedMode;
volatile sig_atomic_t modeSaved = 0;
volatile sig_atomic_t rawModeOn = 0;
// Set when the window changed size and not yet read again; starts set so that it is read once.
volatile sig_atomic_t windowChanged = 1;
// The process group of the command interpreter's job while it runs, so that a signal that ends
// the game ends that job too; and whether the job has the terminal's foreground.
volatile sig_atomic_t childGroup = 0;
volatile sig_atomic_t childHasTerminal = 0;
// Whether the game's flags of the progressive keyboard protocol are pushed on the terminal.
volatile sig_atomic_t keyboardPushed = 0;
// Whether the command interpreter has been started, which may have left its other screen on.
volatile sig_atomic_t childStarted = 0;
// Set by the continue signal: the game was stopped, and the terminal must be taken back.
volatile sig_atomic_t continued = 0;
// Where the shell's text should start if a signal ends the run: two buffers, one of them
// complete at any moment, so that a handler never reads one half written.
char endPositions[2][32];
volatile sig_atomic_t endPositionLength[2] = {0, 0};
volatile sig_atomic_t endPositionShown = 0;
// The signal mask the game was started with, which the child gets.
sigset_t startMask;
// The signal mask while waiting for input: the window-size signal, blocked otherwise, gets in.
sigset_t waitMask;
// A stack of its own for the crash handlers, so that a stack overflow can still restore.
alignas(16) char crashStack[64 * 1024];

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// How long what is left of the child's job gets to end after a polite signal, and then after
// the forced one.
constexpr long long kChildGraceNanos = 200'000'000;
constexpr long long kChildKillWaitNanos = 500'000'000;
// How long the terminal may take to answer the game's queries.
constexpr long long kReplyTimeoutNanos = 200'000'000;

long long monotonicNanos() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

// The game's raw mode, made from the terminal's own: no echo, no canonical input, no signal
// keys, no flow control, no translation of CR and NL, eight-bit characters.
struct termios rawMode(const struct termios& own) {
    struct termios raw = own;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// Sets the terminal's mode at once: waiting for the output to drain could wait forever on a
// terminal that has stopped reading.
void setMode(const struct termios& mode) {
    tcsetattr(kInput, TCSANOW, &mode);
}

void enterRawMode() {
    setMode(rawMode(savedMode));
    rawModeOn = 1;
}

// Puts the terminal back into its own mode. The flag is cleared only afterwards, so that a
// signal arriving in between still restores.
void restoreMode() {
    if (!rawModeOn) return;
    if (modeSaved) setMode(savedMode);
    rawModeOn = 0;
}

// Writes what the terminal takes now, without waiting for room; safe in a signal handler.
void writeIfRoom(std::string_view bytes) {
    const int flags = fcntl(kOutput, F_GETFL);
    if (flags < 0) return;
    if ((flags & O_NONBLOCK) == 0) fcntl(kOutput, F_SETFL, flags | O_NONBLOCK);
    while (!bytes.empty()) {
        const ssize_t n = ::write(kOutput, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if ((flags & O_NONBLOCK) == 0) fcntl(kOutput, F_SETFL, flags);
}

// Makes the game's own process group the terminal's foreground again after the child's job
// had it; the signal that this would bring to a background process is held off meanwhile.
void takeForeground() {
    if (!childHasTerminal) return;
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcsetpgrp(kInput, getpgrp());
    childHasTerminal = 0;
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Puts the cursor where the shell's text should start and gives the terminal its modes,
// rendition and cursor back, without waiting on it; safe in a signal handler.
void writeRestoreIfRoom() {
    if (keyboardPushed) {
        writeIfRoom(modes::kKeyboardProtocolPop);
        keyboardPushed = 0;
    }
    if (childStarted) writeIfRoom(modes::kLeaveOtherScreen);
    const int shown = endPositionShown;
    writeIfRoom(
        std::string_view(endPositions[shown], static_cast<std::size_t>(endPositionLength[shown])));
    writeIfRoom(modes::kEndOfRunRestore);
}

// Whether any process of the group is still there, after reaping those of them that are the
// game's own children.
bool groupAlive(pid_t group) {
    int status = 0;
    while (waitpid(-group, &status, WNOHANG) > 0) {
    }
    return kill(-group, 0) == 0 || errno == EPERM;
}

// Waits up to `nanos` for the group to be gone; whether it is.
bool awaitGroupEnd(pid_t group, long long nanos) {
    const long long until = monotonicNanos() + nanos;
    while (groupAlive(group)) {
        if (monotonicNanos() >= until) return false;
        const timespec step{0, 5'000'000};
        nanosleep(&step, nullptr);
    }
    return true;
}

// Ends whatever is left of the child's job: a polite signal, then a forced one after a grace;
// safe in a signal handler.
void endJob(pid_t group, int polite) {
    if (!groupAlive(group)) return;
    kill(-group, polite);
    kill(-group, SIGCONT);
    if (awaitGroupEnd(group, kChildGraceNanos)) return;
    kill(-group, SIGKILL);
    awaitGroupEnd(group, kChildKillWaitNanos);
}

// Gives the terminal its modes, rendition, cursor and own mode back without ever waiting on
// it, once the child's job, sent `signal`, is gone (what it writes on its way out, leaving its
// other screen, say, comes before); safe in a signal handler.
void restoreTerminal(int signal) {
    const pid_t group = childGroup;
    if (group > 0) endJob(group, signal);
    if (!rawModeOn && group <= 0) return;
    takeForeground();
    writeRestoreIfRoom();
    if (modeSaved) setMode(savedMode);
    rawModeOn = 0;
}

// Takes `signal`'s default action now, from inside its handler (the handler it had goes to
// `previous`); safe in a signal handler.
void raiseWithDefaultAction(int signal, struct sigaction* previous) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal, &dfl, previous);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
}

// A stop from outside: the terminal goes back to the shell's mode, the game stops, and when
// it goes on the main flow takes the terminal back (see `takeLostScreen`).
void onStop(int signal) {
    const int savedErrno = errno;
    // The kernel does not stop a process group that has no parent in another group of its
    // session (no job-control shell to continue it): the stop is ignored, as it would be.
    const pid_t parent = getppid();
    if (getsid(parent) != getsid(0) || getpgid(parent) == getpgrp()) return;
    if (rawModeOn && childGroup <= 0) {
        writeRestoreIfRoom();
        if (modeSaved) setMode(savedMode);
        rawModeOn = 0;
    }
    struct sigaction own {};
    raiseWithDefaultAction(signal, &own);  // stops here until continued
    sigaction(signal, &own, nullptr);
    continued = 1;
    errno = savedErrno;
}

void onContinue(int) {
    continued = 1;
    windowChanged = 1;
}

// Waits, stopped, until the game's process group has the terminal's foreground: a game
// started or continued in the background does not fight the shell for the terminal.
void awaitForeground() {
    struct sigaction ttin {};
    if (sigaction(SIGTTIN, nullptr, &ttin) == 0 && ttin.sa_handler == SIG_IGN) return;
    for (;;) {
        const pid_t foreground = tcgetpgrp(kInput);
        if (foreground < 0 || foreground == getpgrp()) return;
        kill(-getpgrp(), SIGTTIN);
    }
}

void restoreTerminalAtExit() {
    restoreTerminal(SIGTERM);
}

// Restores the terminal, ending the child's job with `childSignal`, then ends the program by
// `signal` with its default action.
void endBySignal(int signal, int childSignal) {
    restoreTerminal(childSignal);
    raiseWithDefaultAction(signal, nullptr);
}

void onEndingSignal(int signal) {
    endBySignal(signal, signal);
}

// After a crash; runs on a stack of its own, so a stack overflow is no exception.
void onCrashSignal(int signal) {
    endBySignal(signal, SIGTERM);
}

void onWindowChange(int) {
    windowChanged = 1;
}

// Installs `handler` for `signal` unless the game was started with it ignored (nohup, a
// background job): then it stays ignored. The handler runs with the other ending signals and
// the background-terminal signal held off.
void installHandler(int signal, void (*handler)(int), int flags = 0) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int other : kEndingSignals) sigaddset(&action.sa_mask, other);
    sigaddset(&action.sa_mask, SIGTTOU);
    sigaction(signal, &action, nullptr);
}

// Whether the terminal fills what it erases with the current background colour, as its
// terminfo entry says. tmux does although its entries do not say so; a terminal without an
// entry is taken not to, which draws correctly everywhere at the cost of some bytes.
bool terminalErasesWithBackground() {
    if (std::getenv("TMUX")) return true;
#ifdef STREETFOX_TERMINFO
    int error = 0;
    if (setupterm(nullptr, kOutput, &error) != OK) return false;
    char name[] = "bce";
    const bool erases = tigetflag(name) > 0;
    del_curterm(cur_term);
    return erases;
#else
    const char* term = std::getenv("TERM");
    return !(term && std::strncmp(term, "screen", 6) == 0);
#endif
}

// The directory that holds the intro program: next to the game, or where an install puts it.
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

// The search path of the child: the intro's directory first, then the user's own absolute
// directories. Empty, "." and other relative entries would search the current directory.
std::string childSearchPath() {
    std::string result = introDirectory();
    const char* user = std::getenv("PATH");
    std::string rest = user ? user : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find(':', start);
        if (end == std::string::npos) end = rest.size();
        const std::string entry = rest.substr(start, end - start);
        if (!entry.empty() && entry[0] == '/') {
            if (!result.empty()) result += ':';
            result += entry;
        }
        start = end + 1;
    }
    return result;
}

// The interpreter to start: the program that COMSPEC names, or the POSIX shell. A bare name is
// looked up in the child's search path only; none when it is not there, so that a file of that
// name in the current directory is never run.
std::string interpreterPath(const std::string& searchPath) {
    const char* comspec = std::getenv("COMSPEC");
    std::string name = comspec && *comspec ? comspec : "/bin/sh";
    if (name.find('/') != std::string::npos) return name;
    std::size_t start = 0;
    while (start < searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        const std::string candidate = searchPath.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

}  // namespace

std::unique_ptr<PosixTerminal> PosixTerminal::open() {
    if (!isatty(kInput) || !isatty(kOutput)) {
        std::fputs("streetfox: needs an interactive terminal on standard input and output\n",
                   stderr);
        return nullptr;
    }
    const char* term = std::getenv("TERM");
    if (term && std::strcmp(term, "dumb") == 0) {
        std::fputs("streetfox: this terminal (TERM=dumb) cannot show the game's colour screen\n",
                   stderr);
        return nullptr;
    }
    // The locale's character set: UTF-8 as the game's own, an 8-bit set spoken for it, any
    // other refused before the terminal is touched.
    const LocaleCharset locale = readLocaleCharset();
    if (locale.kind == LocaleCharset::Kind::Refused) {
        std::fprintf(stderr,
                     "streetfox: the locale's character set %s is not supported; use a UTF-8 "
                     "or an 8-bit locale\n",
                     locale.name.c_str());
        return nullptr;
    }
    std::unique_ptr<PosixTerminal> terminal(new PosixTerminal());
    if (locale.kind == LocaleCharset::Kind::EightBit) {
        terminal->charset_ = locale.charset;
        terminal->transcoder_.emplace(locale.charset);
    }
    return terminal;
}

PosixTerminal::PosixTerminal() : startNanos_(monotonicNanos()) {
    awaitForeground();
    if (tcgetattr(kInput, &savedMode) == 0) modeSaved = 1;
    erasesWithBackground_ = terminalErasesWithBackground();
    stack_t stack{};
    stack.ss_sp = crashStack;
    stack.ss_size = sizeof crashStack;
    sigaltstack(&stack, nullptr);
    for (int signal : kEndingSignals) installHandler(signal, onEndingSignal);
    for (int signal : kCrashSignals) installHandler(signal, onCrashSignal, SA_ONSTACK);
    installHandler(SIGPIPE, SIG_IGN);
    installHandler(SIGTSTP, onStop);
    installHandler(SIGCONT, onContinue);
#ifdef __linux__
    // What the child's job leaves behind when the interpreter ends comes to the game, which
    // can then tell when that job is gone.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
    // The window-size signal is let in only while waiting for input, so that it can never slip
    // in between looking at the size and starting to wait.
    installHandler(SIGWINCH, onWindowChange);
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGWINCH);
    sigprocmask(SIG_BLOCK, &block, &startMask);
    waitMask = startMask;
    sigdelset(&waitMask, SIGWINCH);
    std::atexit(restoreTerminalAtExit);
    std::set_terminate([] {
        restoreTerminalAtExit();
        std::abort();
    });
    enterRawMode();
    // Does the terminal speak the progressive keyboard protocol? The device attributes, which
    // every terminal answers, come after its answer, so the wait is short either way.
    write(std::string(modes::kKeyboardProtocolQuery) +
          std::string(modes::kDeviceAttributesRequest));
    const TerminalReplies replies = separateReplies(collectReplies());
    handedBack_ += replies.rest;
    speaksKeyboardProtocol_ = replies.keyboardFlags.has_value();
    pushKeyboardFlags();
}

PosixTerminal::~PosixTerminal() {
    restoreTerminalAtExit();
}

void PosixTerminal::write(std::string_view bytes) {
    std::string encoded;
    if (transcoder_) {
        encoded = transcoder_->encode(bytes);
        bytes = encoded;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(kOutput, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // A terminal opened without blocking: wait in the kernel until it has room.
                pollfd fd{kOutput, POLLOUT, 0};
                poll(&fd, 1, -1);
                continue;
            }
            inputEnded("the terminal is gone");
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string PosixTerminal::readInput(std::optional<Nanos> deadline) {
    std::string bytes = readTerminal(deadline);
    return charset_ ? decodeInput(*charset_, bytes) : bytes;
}

std::string PosixTerminal::readTerminal(std::optional<Nanos> deadline) {
    if (!handedBack_.empty()) return std::exchange(handedBack_, {});
    pollfd fd{kInput, POLLIN, 0};
    int ready = 0;
    for (;;) {
        timespec timeout{};
        timespec* limit = nullptr;
        if (deadline) {
            Nanos left = std::max<Nanos>(0, *deadline - now());
            // The kernel lets a timed wait end up to a thousandth of its length late; a long
            // wait asks for that much less and then waits out the rest.
            left -= left / 1000;
            timeout.tv_sec = static_cast<time_t>(left / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(left % 1'000'000'000);
            limit = &timeout;
        }
        ready = ppoll(&fd, 1, limit, &waitMask);
        if (ready != 0 || !deadline || now() >= *deadline) break;
    }
    if (ready < 0) {
        if (errno == EINTR) return {};
        inputEnded("reading the terminal failed");
    }
    if (ready == 0) return {};
    const bool hungUp = (fd.revents & POLLHUP) != 0;
    if ((fd.revents & POLLIN) == 0)
        inputEnded(hungUp ? "the terminal hung up" : "reading the terminal failed");
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(kInput, buffer, sizeof buffer);
        if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
        if (n == 0) inputEnded(hungUp ? "the terminal hung up" : "end of input");
        if (errno == EINTR) continue;
        if (errno == EAGAIN) return {};
        inputEnded(errno == EIO ? "the terminal hung up" : "reading the terminal failed");
    }
}

Nanos PosixTerminal::now() {
    return monotonicNanos() - startNanos_;
}

WindowSize PosixTerminal::windowSize() {
    if (windowChanged) {
        windowChanged = 0;
        winsize size{};
        if (ioctl(kOutput, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
            window_ = WindowSize{size.ws_row, size.ws_col};
    }
    return window_;
}

TimeOfDay PosixTerminal::timeOfDay() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm local {};
    localtime_r(&ts.tv_sec, &local);
    return TimeOfDay{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                     static_cast<int>(ts.tv_nsec / 10'000'000)};
}

namespace {

// Resets the ending signals that the game handles, and the broken-pipe signal it ignores, to
// their default actions; those the game was started with ignored stay ignored.
void defaultSignalsForChild() {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int signal :
         {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGWINCH, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            sigaction(signal, &dfl, nullptr);
    }
    sigaction(SIGPIPE, &dfl, nullptr);
}

}  // namespace

ChildStart PosixTerminal::runInterpreter(std::string_view command) {
    const std::string searchPath = childSearchPath();
    const std::string interpreter = interpreterPath(searchPath);
    if (interpreter.empty()) {
        failure_ = "the command interpreter " + std::string(std::getenv("COMSPEC")) +
                   " (COMSPEC) is not in the search path";
        return ChildStart::CannotStart;
    }
    const std::string pathEntry = "PATH=" + searchPath;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "PATH=", 5) != 0) env.push_back(*e);
    env.push_back(const_cast<char*>(pathEntry.c_str()));
    env.push_back(nullptr);
    const std::string commandText(command);
    char dashC[] = "-c";
    std::vector<char*> argv = {const_cast<char*>(interpreter.c_str()), dashC,
                               const_cast<char*>(commandText.c_str()), nullptr};

    // The child gets the terminal in its own mode, with its own keyboard, as a job of its own
    // in the terminal's foreground, so that the terminal's signal keys reach it and not the
    // game.
    handedBack_ += popKeyboardFlags();
    restoreMode();
    const bool foreground = tcgetpgrp(kInput) == getpgrp();
    int report[2];
    if (pipe(report) != 0) {
        failure_ = std::string("could not start the command interpreter: ") + std::strerror(errno);
        enterRawMode();
        return errno == ENFILE || errno == EMFILE ? ChildStart::OutOfMemory
                                                  : ChildStart::CannotStart;
    }
    fcntl(report[0], F_SETFD, FD_CLOEXEC);
    fcntl(report[1], F_SETFD, FD_CLOEXEC);
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);  // no handler of the game's runs in the child
    childStarted = 1;
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        if (foreground) tcsetpgrp(kInput, getpid());  // SIGTTOU is blocked here
        defaultSignalsForChild();
        sigprocmask(SIG_SETMASK, &startMask, nullptr);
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
            childHasTerminal = 1;
        }
        childGroup = pid;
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
        takeBackTerminal(pid);
    } else {
        enterRawMode();
    }
    close(report[0]);
    const int failure = forkFailure ? forkFailure : execFailure;
    if (failure != 0)
        failure_ = "could not start the command interpreter " + interpreter + ": " +
                   std::strerror(failure);
    if (failure == ENOMEM || failure == EAGAIN) return ChildStart::OutOfMemory;
    if (failure != 0) return ChildStart::CannotStart;
    return ChildStart::Ran;
}

void PosixTerminal::takeBackTerminal(pid_t group) {
    // Nothing of the child's job may write to the terminal or change its mode once the game
    // has it again; output stopped by a key (flow control) goes on, so that a writer stuck on it
    // can end.
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcflow(kInput, TCOON);
    endJob(group, SIGTERM);
    takeForeground();
    childGroup = 0;
    tcflow(kInput, TCOON);
    enterRawMode();
    sigprocmask(SIG_SETMASK, &old, nullptr);
    pushKeyboardFlags();
    // Keys typed meanwhile went through the terminal's own mode, which may have turned each
    // Enter into a line feed; they come back as typed.
    char buffer[4096];
    for (;;) {
        pollfd fd{kInput, POLLIN, 0};
        if (poll(&fd, 1, 0) <= 0 || (fd.revents & POLLIN) == 0) break;
        const ssize_t n = ::read(kInput, buffer, sizeof buffer);
        if (n <= 0) break;
        handedBack_.append(buffer, static_cast<std::size_t>(n));
    }
    if (savedMode.c_iflag & ICRNL) std::replace(handedBack_.begin(), handedBack_.end(), '\n', '\r');
}

bool PosixTerminal::erasesWithBackground() {
    return erasesWithBackground_;
}

bool PosixTerminal::takeLostScreen() {
    if (!continued) return false;
    continued = 0;
    // The shell had the terminal meanwhile, in its own mode.
    awaitForeground();
    enterRawMode();
    pushKeyboardFlags();
    return true;
}

std::string PosixTerminal::collectReplies() {
    std::string arrived;
    const long long until = monotonicNanos() + kReplyTimeoutNanos;
    while (!separateReplies(arrived).deviceAttributes) {
        const long long left = until - monotonicNanos();
        if (left <= 0) break;
        pollfd fd{kInput, POLLIN, 0};
        const int ready = poll(&fd, 1, static_cast<int>(left / 1'000'000) + 1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (fd.revents & POLLIN) == 0) break;
        char buffer[4096];
        const ssize_t n = ::read(kInput, buffer, sizeof buffer);
        if (n <= 0) break;
        arrived.append(buffer, static_cast<std::size_t>(n));
    }
    return arrived;
}

void PosixTerminal::pushKeyboardFlags() {
    if (!speaksKeyboardProtocol_ || keyboardPushed) return;
    write(modes::kKeyboardProtocolPush);
    keyboardPushed = 1;
}

std::string PosixTerminal::popKeyboardFlags() {
    if (!keyboardPushed) return {};
    write(std::string(modes::kKeyboardProtocolPop) + std::string(modes::kDeviceAttributesRequest));
    keyboardPushed = 0;
    // What comes before the answer may still be in the protocol's form; the caller decides
    // whether those keys count.
    return separateReplies(collectReplies()).rest;
}

void PosixTerminal::setEndPosition(std::string_view bytes) {
    const int next = 1 - endPositionShown;
    const std::size_t length = std::min(bytes.size(), sizeof endPositions[next]);
    std::memcpy(endPositions[next], bytes.data(), length);
    endPositionLength[next] = static_cast<sig_atomic_t>(length);
    endPositionShown = next;
}

void PosixTerminal::noteFailure(std::string_view what) {
    failure_ = what;
}

void PosixTerminal::exit(int status) {
    // The console has already written what gives the terminal its modes, rendition and cursor
    // back. Keys reported in the protocol's form after that (a release) are no business of
    // the shell's.
    popKeyboardFlags();
    restoreMode();
    if (!failure_.empty()) std::fprintf(stderr, "streetfox: %s\n", failure_.c_str());
    std::exit(status);
}

void PosixTerminal::inputEnded(const char* why) {
    restoreTerminalAtExit();
    std::fprintf(stderr, "streetfox: %s\n", why);
    std::exit(1);
}

}  // namespace console
