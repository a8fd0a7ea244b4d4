// ssh-session: one session of Streetfox's ssh account, which the account's login script hands
// over to with the host's limits. It checks for a terminal, takes one of the host's sessions (and
// one of those of the client's address), runs the game in an environment built from the
// client's in the C locale, with the session's limits, and stays as its parent only to hold the
// session and to end the game when no key has come for the idle limit or the terminal hung up.
// It allocates nothing and uses no C++ library, so that a thousand of them cost little.
//
//   ssh-session --game=PATH --slots=DIR --sessions=N --sessions-per-address=N --cpu-seconds=N
//               --memory-bytes=N --processes=N --core-bytes=N --idle-seconds=N
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "ssh_session/rules.h"

extern char** environ;

namespace {

constexpr std::string_view kNoTerminal =
    "Streetfox needs a terminal: connect with ssh and no command (or ssh -t).\n";
// The status of a player turned away because the host is full: sysexits' EX_TEMPFAIL.
constexpr int kFullStatus = 75;

struct Settings {
    const char* game = nullptr;
    const char* slots = nullptr;
    long sessions = 0;
    long sessionsPerAddress = 0;  // 0: no limit (behind a load balancer that keeps one)
    long cpuSeconds = 0;
    long memoryBytes = 0;
    long processes = 0;  // of the game and what it starts, in the session's own count
    long coreBytes = 0;
    long idleSeconds = 0;
};

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

[[noreturn]] void fail(const char* what) {
    writeAll(2, "ssh-session: ");
    writeAll(2, what);
    writeAll(2, "\n");
    _exit(1);
}

bool number(const char* text, long* out) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0) return false;
    *out = value;
    return true;
}

Settings parse(int argc, char** argv) {
    Settings s;
    const struct {
        std::string_view name;
        long* value;
    } numbers[] = {
        {"--sessions=", &s.sessions},       {"--sessions-per-address=", &s.sessionsPerAddress},
        {"--cpu-seconds=", &s.cpuSeconds},  {"--memory-bytes=", &s.memoryBytes},
        {"--processes=", &s.processes},     {"--core-bytes=", &s.coreBytes},
        {"--idle-seconds=", &s.idleSeconds}};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        bool known = false;
        if (argument.starts_with("--game=")) {
            s.game = argv[i] + 7;
            known = true;
        } else if (argument.starts_with("--slots=")) {
            s.slots = argv[i] + 8;
            known = true;
        }
        for (const auto& [name, value] : numbers) {
            if (!argument.starts_with(name)) continue;
            if (!number(argv[i] + name.size(), value)) fail("a limit is no number");
            known = true;
        }
        if (!known) fail("unknown argument");
    }
    if (!s.game || !s.slots || s.sessions < 1 || s.processes < 1 || s.idleSeconds < 1)
        fail("needs --game, --slots, --sessions, --processes and --idle-seconds");
    return s;
}

// A session: a lock on one of the slot files in the host's directory, which the kernel lets go
// when this process ends however it ends. Slots of an address are removed again at the end, so
// that the directory holds no file for each address ever seen; whoever opened one before that
// finds it gone once it has the lock, and tries again.
struct Slot {
    int fd = -1;
    char name[96] = {};
    bool removable = false;
};

bool trySlot(int directory, const char* name, bool removable, Slot* slot) {
    while (true) {
        const int fd = openat(directory, name, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return false;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            return false;
        }
        struct stat opened {
        }, named{};
        if (!removable || (fstat(fd, &opened) == 0 &&
                           fstatat(directory, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                           opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)) {
            slot->fd = fd;
            std::snprintf(slot->name, sizeof slot->name, "%s", name);
            slot->removable = removable;
            return true;
        }
        close(fd);  // removed by the session that held it: open it anew
    }
}

// One of `count` slots PREFIX.0 ... PREFIX.(count-1), looked at from `start` on.
bool takeSlot(int directory, const char* prefix, long count, long start, bool removable,
              Slot* slot) {
    for (long i = 0; i < count; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, "%s.%ld", prefix, (start + i) % count);
        if (trySlot(directory, name, removable, slot)) return true;
    }
    return false;
}

void releaseSlot(int directory, Slot* slot) {
    if (slot->fd < 0) return;
    if (slot->removable) unlinkat(directory, slot->name, 0);
    close(slot->fd);
    slot->fd = -1;
}

// Writes the UTF-8 `text` in the character set of `locale`, as the game would: UTF-8 in a UTF-8,
// ASCII, C or POSIX locale (nearly always a UTF-8 terminal), else each other character as the
// locale's byte for it, or its letter without the dots where the set has none.
void writeInCharset(int fd, std::string_view text, const char* locale) {
    locale_t chosen = locale ? newlocale(LC_CTYPE_MASK, locale, static_cast<locale_t>(0)) : nullptr;
    bool utf8 = true;
    if (chosen) {
        const char* set = nl_langinfo_l(CODESET, chosen);
        utf8 = strcasecmp(set, "UTF-8") == 0 || strcasecmp(set, "UTF8") == 0 ||
               strcasecmp(set, "ANSI_X3.4-1968") == 0 || strcasecmp(set, "ASCII") == 0;
    }
    if (utf8) {
        if (chosen) freelocale(chosen);
        writeAll(fd, text);
        return;
    }
    char out[256];
    std::size_t n = 0;
    const locale_t previous = uselocale(chosen);
    for (std::size_t i = 0; i < text.size() && n + 1 < sizeof out; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80 || i + 1 == text.size()) {
            out[n++] = static_cast<char>(byte);
            continue;
        }
        const wchar_t c = static_cast<wchar_t>(((byte & 0x1f) << 6) | (text[++i] & 0x3f));
        const int local = wctob(static_cast<wint_t>(c));
        out[n++] = local != EOF ? static_cast<char>(local) : c == L'\u00f6' ? 'o' : 'a';
    }
    uselocale(previous);
    freelocale(chosen);
    writeAll(fd, std::string_view(out, n));
}

// Whether the kernel counts the processes of a user namespace apart (Linux 5.14 and newer).
bool countsPerNamespace() {
    utsname system{};
    if (uname(&system) != 0) return false;
    int major = 0, minor = 0;
    if (std::sscanf(system.release, "%d.%d", &major, &minor) != 2) return false;
    return major > 5 || (major == 5 && minor >= 14);
}

void setLimit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit limit{soft, hard};
    setrlimit(resource, &limit);
}

void writeFile(const char* path, const char* text) {
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (write(fd, text, std::strlen(text)) < 0) {
    }
    close(fd);
}

// In the child, before the game: the session's limits, and the game in a user namespace of its
// own, where Linux counts the processes of the session apart from the account's others and holds
// them to the session's limit at every fork; the account's count still holds all, up to the
// limit that the namespace records as it is made. Where user namespaces are not allowed, or on
// a kernel before 5.14 (which counted a user's processes in every namespace together, so that
// the session's limit would hold the whole account), the account's limit alone holds.
void limitSession(const Settings& s) {
    const auto cpu = static_cast<rlim_t>(s.cpuSeconds);
    setLimit(RLIMIT_CPU, cpu, cpu + 5);
    setLimit(RLIMIT_AS, static_cast<rlim_t>(s.memoryBytes), static_cast<rlim_t>(s.memoryBytes));
    setLimit(RLIMIT_CORE, static_cast<rlim_t>(s.coreBytes), static_cast<rlim_t>(s.coreBytes));
    // Each session holds sshd's process, this one and the session's own.
    rlimit current{};
    getrlimit(RLIMIT_NPROC, &current);
    rlim_t account = static_cast<rlim_t>(s.sessions) * static_cast<rlim_t>(s.processes + 2);
    if (current.rlim_max != RLIM_INFINITY && account > current.rlim_max) account = current.rlim_max;
    setLimit(RLIMIT_NPROC, account, account);
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (!countsPerNamespace() || unshare(CLONE_NEWUSER) != 0) return;
    // The same user and group inside, so that the game sees itself as it is.
    char map[64];
    std::snprintf(map, sizeof map, "%u %u 1\n", static_cast<unsigned>(uid),
                  static_cast<unsigned>(uid));
    writeFile("/proc/self/uid_map", map);
    writeFile("/proc/self/setgroups", "deny");
    std::snprintf(map, sizeof map, "%u %u 1\n", static_cast<unsigned>(gid),
                  static_cast<unsigned>(gid));
    writeFile("/proc/self/gid_map", map);
    const auto own = static_cast<rlim_t>(s.processes);
    setLimit(RLIMIT_NPROC, own, own);
}

double now() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The time of the terminal's last reading (a key), which the kernel keeps to within 8 seconds.
double lastKey() {
    struct stat terminal {};
    if (fstat(STDIN_FILENO, &terminal) != 0) return now();
    return static_cast<double>(terminal.st_atim.tv_sec) +
           static_cast<double>(terminal.st_atim.tv_nsec) / 1e9;
}

int statusOf(int wait) {
    return WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
}

// Waits for the game to end, for at most `seconds`; its status, or -1.
int waitGame(int signals, pid_t game, double seconds) {
    const double until = now() + seconds;
    while (true) {
        int ended = 0;
        if (waitpid(game, &ended, WNOHANG) == game) return statusOf(ended);
        const double left = until - now();
        if (left <= 0) return -1;
        pollfd fd{signals, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left * 1000) + 1) == 1) {
            signalfd_siginfo info{};
            if (read(signals, &info, sizeof info) < 0) {
            }
        }
    }
}

// Ends the game by a hang-up, which it answers as a closed terminal, and waits for it; one that
// does not end within 10 seconds is killed.
int hangUpGame(int signals, pid_t game) {
    kill(0, SIGHUP);  // the game's process group is this one's; ours is blocked here
    int status = waitGame(signals, game, 10);
    if (status < 0) {
        kill(game, SIGKILL);
        status = waitGame(signals, game, 5);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const Settings settings = parse(argc, argv);
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        writeAll(STDERR_FILENO, kNoTerminal);
        return 1;
    }
    if (chdir("/") != 0) return 1;
    const char* environment[ssh_session::kMaxGameEnvironment + 1];
    ssh_session::gameEnvironment(environ, environment);

    // The session: one of the client's address's, then one of the host's.
    const int directory = open(settings.slots, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) fail("cannot open the directory of the sessions");
    Slot address, host;
    char block[64];
    const char* connection = getenv("SSH_CONNECTION");
    bool room = true;
    if (settings.sessionsPerAddress > 0 && connection &&
        ssh_session::sourceBlock(connection, block, sizeof block)) {
        char prefix[80];
        std::snprintf(prefix, sizeof prefix, "from-%s", block);
        room = takeSlot(directory, prefix, settings.sessionsPerAddress, 0, true, &address);
    }
    room = room && takeSlot(directory, "session", settings.sessions, getpid() % settings.sessions,
                            false, &host);
    if (!room) {
        writeInCharset(STDOUT_FILENO,
                       ssh_session::fullLine(ssh_session::playerLanguage(environment)),
                       ssh_session::characterLocale(environment));
        releaseSlot(directory, &address);
        return kFullStatus;
    }
    // Another session of the account may not read this one's memory, nor the game's (which makes
    // itself so too).
    prctl(PR_SET_DUMPABLE, 0);

    // The signals come through a descriptor, so that the game starts with none blocked or
    // ignored: the child ends, the terminal hangs up, or sshd ends the session. A break or a quit
    // typed at the terminal is the game's.
    sigset_t handled, original;
    sigemptyset(&handled);
    for (const int signal : {SIGCHLD, SIGHUP, SIGTERM, SIGINT, SIGQUIT})
        sigaddset(&handled, signal);
    sigprocmask(SIG_BLOCK, &handled, &original);
    const int signals = signalfd(-1, &handled, SFD_CLOEXEC);
    if (signals < 0) fail("no signalfd");

    const pid_t game = fork();
    if (game < 0) fail("cannot start the game");
    if (game == 0) {
        sigprocmask(SIG_SETMASK, &original, nullptr);
        limitSession(settings);
        const char* arguments[] = {settings.game, nullptr};
        execve(settings.game, const_cast<char* const*>(arguments),
               const_cast<char* const*>(environment));
        _exit(127);
    }

    int status = -1;
    const double idle = static_cast<double>(settings.idleSeconds);
    while (status < 0) {
        const double left = lastKey() + idle - now();
        if (left <= 0) {
            status = hangUpGame(signals, game);
            // The game has given the terminal back its own flags; one it killed may have left
            // the terminal's description non-blocking, which would refuse the line.
            const int flags = fcntl(STDOUT_FILENO, F_GETFL);
            if (flags >= 0) fcntl(STDOUT_FILENO, F_SETFL, flags & ~O_NONBLOCK);
            char line[96];
            const int n = std::snprintf(line, sizeof line,
                                        "\r\nStreetfox ended after %ld minutes without a key.\r\n",
                                        settings.idleSeconds / 60);
            writeAll(STDOUT_FILENO, std::string_view(line, static_cast<std::size_t>(n)));
            break;
        }
        pollfd fd{signals, POLLIN, 0};
        const double waitMs = left < INT_MAX / 1000.0 ? left * 1000 + 1 : INT_MAX;
        if (poll(&fd, 1, static_cast<int>(waitMs)) != 1) continue;
        signalfd_siginfo info{};
        if (read(signals, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
        if (info.ssi_signo == SIGHUP || info.ssi_signo == SIGTERM) {
            // The connection dropped or sshd ends the session: the game is told at once.
            hangUpGame(signals, game);
            status = 128 + static_cast<int>(info.ssi_signo);
            break;
        }
        int ended = 0;
        if (info.ssi_signo == SIGCHLD && waitpid(game, &ended, WNOHANG) == game)
            status = statusOf(ended);
    }
    releaseSlot(directory, &address);
    releaseSlot(directory, &host);
    return status;
}
