#include "console/posix_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <utility>
#include <vector>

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
// The command interpreter while the game waits for it, so that a signal that ends the game
// ends it too.
volatile pid_t runningChild = 0;
// The signal mask while waiting for input: the window-size signal, blocked otherwise, gets in.
sigset_t waitMask;

// What gives the terminal its rendition and cursor back when the game did not end normally.
constexpr char kEmergencyRestore[] = "\x1b[0m\x1b[0 q\x1b[?25h";

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};

long long monotonicNanos() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

// Puts the terminal back into its own mode.
void restoreMode() {
    if (!rawModeOn) return;
    rawModeOn = 0;
    if (modeSaved) tcsetattr(kInput, TCSADRAIN, &savedMode);
}

// Gives the terminal its rendition, cursor and mode back; safe in a signal handler.
void restoreTerminal() {
    if (!rawModeOn) return;
    ssize_t ignored = ::write(kOutput, kEmergencyRestore, sizeof kEmergencyRestore - 1);
    (void)ignored;
    restoreMode();
}

// Restores the terminal, then ends the program by the same signal with its default action.
void onEndingSignal(int signal) {
    if (runningChild > 0) kill(runningChild, signal);
    restoreTerminal();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
}

// While the interpreter runs, the terminal's own interrupt and quit keys are the child's
// business, as in a shell; the same signals sent by another process still end the game.
void onInterruptWhileChildRuns(int signal, siginfo_t* info, void*) {
    if (info && info->si_code == SI_KERNEL) return;
    onEndingSignal(signal);
}

void onWindowChange(int) {
    windowChanged = 1;
}

// Restores the terminal after a crash, then lets the crash take its course.
void onCrashSignal(int signal) {
    onEndingSignal(signal);
}

void installHandler(int signal, void (*handler)(int)) {
    // A signal that the game was started with ignored (nohup, a background job) stays ignored.
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void enterRawMode() {
    struct termios raw = savedMode;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(kInput, TCSADRAIN, &raw);
    rawModeOn = 1;
}

// The directory that holds the intro program: next to the game, or in its libexec folder.
std::string introDirectory() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string self(path, static_cast<std::size_t>(n));
    const std::string dir = self.substr(0, self.rfind('/'));
    struct stat st {};
    if (stat((dir + "/pixel.exe").c_str(), &st) == 0) return dir;
    const std::string libexec = dir + "/../libexec/streetfox";
    if (stat((libexec + "/pixel.exe").c_str(), &st) == 0) return libexec;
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
    return std::unique_ptr<PosixTerminal>(new PosixTerminal());
}

PosixTerminal::PosixTerminal() : startNanos_(monotonicNanos()) {
    if (tcgetattr(kInput, &savedMode) == 0) modeSaved = 1;
    for (int signal : kEndingSignals) installHandler(signal, onEndingSignal);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        installHandler(signal, onCrashSignal);
    installHandler(SIGPIPE, SIG_IGN);
    // The window-size signal is let in only while waiting for input, so that it can never slip
    // in between looking at the size and starting to wait.
    installHandler(SIGWINCH, onWindowChange);
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGWINCH);
    sigprocmask(SIG_BLOCK, &block, &waitMask);
    sigdelset(&waitMask, SIGWINCH);
    std::atexit(restoreTerminal);
    std::set_terminate([] {
        restoreTerminal();
        std::abort();
    });
    enterRawMode();
}

PosixTerminal::~PosixTerminal() {
    restoreTerminal();
}

void PosixTerminal::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(kOutput, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            inputEnded("the terminal is gone");
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string PosixTerminal::readInput(std::optional<Nanos> deadline) {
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
    if ((fd.revents & POLLIN) == 0) inputEnded("the terminal hung up");
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(kInput, buffer, sizeof buffer);
        if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
        if (n == 0) inputEnded("end of input");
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

ChildStart PosixTerminal::runInterpreter(std::string_view command) {
    const std::string searchPath = childSearchPath();
    const std::string interpreter = interpreterPath(searchPath);
    if (interpreter.empty()) return ChildStart::CannotStart;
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

    // The child gets the terminal in its own mode and the default signal actions.
    restoreMode();
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : kEndingSignals) sigaddset(&defaults, signal);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &waitMask);  // the window-size signal unblocked again
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    struct sigaction interrupt {
    }, oldInt{}, oldQuit{};
    interrupt.sa_sigaction = onInterruptWhileChildRuns;
    interrupt.sa_flags = SA_SIGINFO;
    sigemptyset(&interrupt.sa_mask);
    for (auto [signal, old] : {std::pair{SIGINT, &oldInt}, std::pair{SIGQUIT, &oldQuit}}) {
        sigaction(signal, nullptr, old);
        if (old->sa_handler != SIG_IGN) sigaction(signal, &interrupt, nullptr);
    }
    pid_t pid = 0;
    const int failure =
        posix_spawn(&pid, interpreter.c_str(), nullptr, &attr, argv.data(), env.data());
    posix_spawnattr_destroy(&attr);
    if (failure == 0) {
        runningChild = pid;
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        runningChild = 0;
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    enterRawMode();
    if (failure == ENOMEM || failure == EAGAIN) return ChildStart::OutOfMemory;
    if (failure != 0) return ChildStart::CannotStart;
    return ChildStart::Ran;
}

void PosixTerminal::exit(int status) {
    // The console has already written what gives the terminal its rendition and cursor back.
    restoreMode();
    std::exit(status);
}

void PosixTerminal::inputEnded(const char* why) {
    restoreTerminal();
    std::fprintf(stderr, "streetfox: %s\n", why);
    std::exit(1);
}

}  // namespace console
