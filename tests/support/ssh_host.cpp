/*
 * Hosts the game on an OpenSSH server of its own for a test, runs commands against it and takes
 * everything down again. The constructor clears what dead runs left, copies the binaries, has the
 * host-ssh script make the account, applies the test's edits and starts sshd until it answers. The
 * names, uids and pids it notes on the way tell `removeEverything` what there is to undo, both
 * from the destructor and after a failed construction. A lock file shares sshd's run directory
 * with other test processes.
 */
#include "support/ssh_host.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSshd = "/usr/sbin/sshd";
constexpr const char* kComment =
    "Streetfox over ssh";  // what scripts/host-ssh marks its accounts with
constexpr const char* kAccountPrefix = "sfxt";
constexpr const char* kDirectoryPrefix = "/tmp/streetfox-ssh-test.";

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text, mode_t mode) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + path);
    }
    // Sets the mode exactly, whatever the umask took away when the stream made the file.
    chmod(path.c_str(), mode);
}

// Within single quotes the shell knows no escape, so a quote closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'. An empty word becomes '' and remains an
// argument.
std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Replaces the first occurrence of each `from`, in the order given, so a later edit sees the text
// an earlier one left. A text that is not found throws; otherwise a test would run against an
// unchanged file without noticing. An empty list still writes the file anew and sets its mode.
void edit(const std::string& path, const std::vector<std::pair<std::string, std::string>>& edits,
          mode_t mode) {
    std::string text = readFile(path);
    for (const auto& [from, to] : edits) {
        const std::size_t at = text.find(from);
        if (at == std::string::npos) throw std::runtime_error(path + " has no '" + from + "'");
        text.replace(at, from.size(), to);
    }
    writeFile(path, text, mode);
}

RunResult mustRun(const std::vector<std::string>& argv, double seconds = 30) {
    RunResult result = SshHost::run(argv, {}, seconds);
    if (result.status != 0) {
        std::string command;
        for (const std::string& a : argv) command += a + " ";
        throw std::runtime_error(command + "failed: " + result.output);
    }
    return result;
}

// The port is left 0 in the address, so the kernel picks a free one and getsockname reads it back.
// The socket is closed before sshd binds the port, so another program can get in between; the
// constructor therefore tries again with a new port.
int freePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(s);
        throw std::runtime_error("no free port on 127.0.0.1");
    }
    close(s);
    return ntohs(address.sin_port);
}

// Whether an ssh server answers on the address and port with its version line.
bool answers(const std::string& host, int port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    bool ok = false;
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        pollfd fd{s, POLLIN, 0};
        char buffer[8] = {};
        // An accepted connection alone does not prove an ssh server, hence the look at the first
        // four bytes. The poll ends the wait after two seconds when the other side stays silent.
        ok = poll(&fd, 1, 2000) == 1 && read(s, buffer, 4) == 4 &&
             std::strncmp(buffer, "SSH-", 4) == 0;
    }
    close(s);
    return ok;
}

// sshd's privilege separation directory, which its service makes at every start. The servers of
// the tests (and the benchmark) share it: each holds a shared lock on a marker beside it while it
// runs, and the last one out removes the directory when a server of the tests made it. Within a
// process one lock serves all its servers.
constexpr const char* kRunDirectory = "/run/sshd";
constexpr const char* kRunMarker = "/run/streetfox-ssh-tests";
std::mutex runDirectoryMutex;
int runDirectoryUsers = 0;
// Open from the first user in the process to the last; the mutex guards it and the count.
int runDirectoryLock = -1;

// Returns a descriptor that holds a shared lock on the marker, with the run directory in place.
// Whoever gets the exclusive lock first is alone and writes "made" or "there" into the marker,
// which `unlockRunDirectory` reads to decide whether the directory goes.
int lockRunDirectory() {
    while (true) {
        const int fd = open(kRunMarker, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) throw std::runtime_error("cannot open " + std::string(kRunMarker));
        // Alone, it notes whether the directory was there; else the first server has.
        const bool alone = flock(fd, LOCK_EX | LOCK_NB) == 0;
        // Waits until the one who is alone has written its note and gone over to a shared lock.
        if (!alone) flock(fd, LOCK_SH);
        struct stat opened {
        }, named{};
        // The lock belongs to the file, not to its name. If the marker was unlinked between open
        // and flock, a newcomer would lock another file under the same name and neither would see
        // the other, so the inodes must agree.
        if (fstat(fd, &opened) != 0 || stat(kRunMarker, &named) != 0 ||
            opened.st_ino != named.st_ino) {
            close(fd);  // the last one out removed it meanwhile
            continue;
        }
        // A marker with content was left by a run that was killed. Its note stays, because the
        // directory that run made is still there and mkdir would now wrongly suggest "there".
        if (alone && opened.st_size == 0) {
            const char* made = mkdir(kRunDirectory, 0755) == 0 ? "made" : "there";
            if (write(fd, made, std::strlen(made)) < 0) {
            }
        }
        // Needed when the note was already written but the directory has gone since; if it exists,
        // the call changes nothing.
        mkdir(kRunDirectory, 0755);
        // Lets the servers of other processes in, which wait for a shared lock.
        if (alone) flock(fd, LOCK_SH);
        return fd;
    }
}

void unlockRunDirectory(int fd) {
    // The exclusive lock is granted only when no other process holds a shared one, so success
    // means this is the last one out.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        char made[8] = {};
        // Reads from offset 0, as the file position of the process that wrote the note is at its
        // end. "made" has 4 bytes and "there" 5, so the count already tells them apart; the zeroed
        // buffer ends the string.
        if (pread(fd, made, sizeof made - 1, 0) == 4 && std::strcmp(made, "made") == 0)
            rmdir(kRunDirectory);
        // Unlinked while the lock is still held: whoever opened the old marker finds on getting
        // its lock that the name is gone or leads elsewhere, and starts over.
        unlink(kRunMarker);
    }
    close(fd);
}

void useRunDirectory() {
    const std::lock_guard<std::mutex> lock(runDirectoryMutex);
    // Only the step from 0 to 1 takes the lock; further hosts in the process just count.
    if (runDirectoryUsers++ == 0) runDirectoryLock = lockRunDirectory();
}

void leaveRunDirectory() {
    const std::lock_guard<std::mutex> lock(runDirectoryMutex);
    if (--runDirectoryUsers == 0) unlockRunDirectory(runDirectoryLock);
}

// The processes whose parent is `parent`.
std::vector<pid_t> childrenOfProcess(pid_t parent) {
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    if (!proc) return children;
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Only names that are numbers throughout are processes; "self", for one, is passed over.
        if (pid <= 0 || *end != '\0') continue;
        const std::string stat = readFile("/proc/" + std::string(entry->d_name) + "/stat");
        // The fields are read after the last ')', since the command name before it may hold spaces
        // and parentheses. A process that ended since the listing gives an empty text and is
        // skipped.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long up = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &up) == 2 && up == parent)
            children.push_back(static_cast<pid_t>(pid));
    }
    closedir(proc);
    return children;
}

std::string hostScript() {
    return std::string(SOURCE_DIRECTORY) + "/scripts/host-ssh";
}

// Accounts that an earlier run made and could not remove (it was killed), with their files.
void removeLeftovers() {
    // Names are gathered first and removed after endpwent, so the account database does not change
    // during the walk through it.
    std::vector<std::string> stale;
    setpwent();
    while (const passwd* entry = getpwent()) {
        const std::string name = entry->pw_name;
        // Both the prefix and the comment must match, so an account that merely has a similar name
        // is left alone.
        if (name.rfind(kAccountPrefix, 0) != 0 || std::strcmp(entry->pw_gecos, kComment) != 0)
            continue;
        // The name carries the pid of the run that made it: for "sfxt1234-0" the number ends at
        // the '-' and is 1234.
        const long pid = std::strtol(name.c_str() + std::strlen(kAccountPrefix), nullptr, 10);
        // Signal 0 only asks whether the process exists. ESRCH alone proves that it does not;
        // after any other error the account is kept.
        if (pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        stale.push_back(name);
    }
    endpwent();
    for (const std::string& name : stale) {
        SshHost::run({hostScript(), "--remove", "--account", name, "--config-dir", "/nonexistent",
                      "--lib-dir", "/nonexistent", "--sshd-config", "/nonexistent", "--no-reload"});
    }
    // The directories of servers whose process is gone.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/tmp", error)) {
        const std::string path = entry.path().string();
        if (path.rfind(kDirectoryPrefix, 0) != 0) continue;
        // For "/tmp/streetfox-ssh-test.1234.Ab12Cd" the number ends at the second dot and is 1234.
        // A directory without a number is kept.
        const long pid = std::strtol(path.c_str() + std::strlen(kDirectoryPrefix), nullptr, 10);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    }
}

}  // namespace

// Gives the reason why the tests cannot run, or an empty string when they can. The first obstacle
// found is the one reported.
std::string SshHost::unavailable() {
    if (geteuid() != 0)
        return "the ssh hosting tests need root, to make an account of their own for the game "
               "(CI runs them as root)";
    if (access(kSshd, X_OK) != 0) return "no OpenSSH server (scripts/setup test installs it)";
    for (const char* tool :
         {"/usr/bin/ssh", "/usr/bin/ssh-keygen", "/usr/bin/scp", "/usr/bin/sftp"})
        if (access(tool, X_OK) != 0) return std::string("no ") + tool + " (openssh-client)";
    return {};
}

SshHost::SshHost(const SshHostOptions& options) {
    removeLeftovers();
    // Tells apart the hosts of one process: with pid 1234 the accounts are sfxt1234-0, sfxt1234-1
    // and so on. The pid in the name is what `removeLeftovers` goes by.
    static std::atomic<int> count{0};
    account_ =
        std::string(kAccountPrefix) + std::to_string(getpid()) + "-" + std::to_string(count++);
    std::string pattern = std::string(kDirectoryPrefix) + std::to_string(getpid()) + ".XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    directory_ = pattern;
    // mkdtemp makes the directory for its owner alone, but the game's account must pass through
    // it.
    chmod(directory_.c_str(), 0755);
    // A constructor that throws gets no destructor call, so everything made from here on is undone
    // in the catch block.
    try {
        // The game where the account can reach it (unless asked otherwise), with its intro
        // beside it.
        std::string gameDirectory = directory_;
        if (options.gameOutOfReach) {
            gameDirectory += "/root-only";
            fs::create_directory(gameDirectory);
            chmod(gameDirectory.c_str(), 0700);
        }
        fs::copy_file(STREETFOX_BINARY, gameDirectory + "/streetfox");
        fs::copy_file(PIXEL_BINARY, gameDirectory + "/pixel.exe");
        fs::copy_file(SSH_SESSION_BINARY, gameDirectory + "/ssh-session");
        useRunDirectory();
        // Set only once the lock is held, so that the clean-up gives back no use that was never
        // counted.
        usesRunDirectory_ = true;
        mustRun({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "", "-f",
                 directory_ + "/host_key"});
        // A main configuration as Debian's: the drop-ins first, then sftp, the languages and
        // X11 forwarding offered to everyone.
        const std::string config = directory_ + "/sshd_config";
        usesPam_ = options.pam;
        // A function of its own because each new attempt to start sshd needs another port, and the
        // configuration and known_hosts must both name it.
        const auto configure = [&] {
            port_ = freePort();
            writeFile(config, configText(port_, "127.0.0.1", directory_ + "/sshd.pid"), 0644);
            writeFile(directory_ + "/known_hosts",
                      "[127.0.0.1]:" + std::to_string(port_) + " " +
                          readFile(directory_ + "/host_key.pub"),
                      0644);
        };
        configure();
        std::vector<std::string> setup = {hostScript(),
                                          "--account",
                                          account_,
                                          "--game",
                                          gameDirectory + "/streetfox",
                                          "--config-dir",
                                          directory_ + "/sshd_config.d",
                                          "--lib-dir",
                                          directory_ + "/lib",
                                          "--sshd-config",
                                          config,
                                          "--no-reload"};
        if (options.keysOnly) {
            mustRun({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "", "-f", clientKey()});
            setup.push_back("--keys");
            setup.push_back(clientKey() + ".pub");
        }
        setup.insert(setup.end(), options.setupArguments.begin(), options.setupArguments.end());
        mustRun(setup);
        const passwd* entry = getpwnam(account_.c_str());
        if (!entry) throw std::runtime_error("host-ssh made no account " + account_);
        // 0 stands for "no account yet" in `accountProcesses` and `removeEverything`, which keeps
        // the clean-up away from root's processes.
        uid_ = entry->pw_uid;
        if (options.floor) {
            floorAccount_ = account_ + "f";
            std::vector<std::string> floor = setup;
            // Element 2 is the account name, after the script and "--account"; all else is set up
            // as for the game's account.
            floor[2] = floorAccount_;
            mustRun(floor);
            const passwd* floorEntry = getpwnam(floorAccount_.c_str());
            if (!floorEntry) throw std::runtime_error("host-ssh made no account " + floorAccount_);
            floorUid_ = floorEntry->pw_uid;
            // sshd runs a forced command through the account's login shell, so the account needs
            // one that can run cat.
            mustRun({"usermod", "--shell", "/bin/sh", floorAccount_});
            const std::string dropIn =
                directory_ + "/sshd_config.d/streetfox-" + floorAccount_ + ".conf";
            // The second account gets cat in place of its login script: a session there gives back
            // its input without the game taking part.
            edit(dropIn,
                 {{"ForceCommand " + directory_ + "/lib/" + floorAccount_ + "-login",
                   "ForceCommand cat"}},
                 0644);
        }
        // The edits come after the script has written these files and before sshd starts, since it
        // reads its configuration at the start. The login script must stay executable, hence 0755.
        edit(directory_ + "/lib/" + account_ + "-login", options.loginEdits, 0755);
        edit(directory_ + "/sshd_config.d/streetfox-" + account_ + ".conf", options.configEdits,
             0644);

        // At most four starts, attempts 0 to 3, each after the first on a new port.
        for (int attempt = 0;; ++attempt) {
            const int logFile = open((directory_ + "/sshd.log").c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            sshd_ = fork();
            if (sshd_ == 0) {
                dup2(logFile, 2);
                const int null = open("/dev/null", O_RDWR);
                dup2(null, 0);
                dup2(null, 1);
                // -D keeps sshd in the foreground, so the forked pid stays that of the server, and
                // -e sends its messages to descriptor 2, the log file.
                execl(kSshd, kSshd, "-D", "-e", "-f", config.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            close(logFile);
            const auto start = std::chrono::steady_clock::now();
            int status = 0;
            bool exited = false;
            while (secondsSince(start) < 10 && !answers("127.0.0.1", port_)) {
                // Notices a server that gave up, for instance on a taken port, without waiting out
                // the ten seconds. The pid is reaped by then, so `exited` keeps the code below
                // from killing or awaiting it again.
                if (waitpid(sshd_, &status, WNOHANG) == sshd_) {
                    exited = true;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (!exited && answers("127.0.0.1", port_)) break;
            if (!exited) {
                kill(sshd_, SIGKILL);
                waitpid(sshd_, &status, 0);
            }
            // No server to stop, should the next step throw.
            sshd_ = -1;
            // Another program may have taken the port meanwhile.
            if (attempt == 3) throw std::runtime_error("sshd did not start: " + log());
            configure();
        }
    } catch (...) {
        removeEverything();
        throw;
    }
}

// sshd keeps the first value it reads for most keywords, so the drop-ins included at the top win
// over the lines below them. Port, address and pid file are parameters because the servers of
// `startServer` share all the rest.
std::string SshHost::configText(int port, const std::string& address,
                                const std::string& pidFile) const {
    // A main configuration as Debian's: the drop-ins first, then sftp, the languages and X11
    // forwarding offered to everyone.
    return "Include " + directory_ + "/sshd_config.d/*.conf\nPort " + std::to_string(port) +
           "\nListenAddress " + address + "\nHostKey " + directory_ + "/host_key\nPidFile " +
           pidFile + "\nUsePAM " + (usesPam_ ? "yes" : "no") +
           "\nKbdInteractiveAuthentication no\n"
           "X11Forwarding yes\nPrintMotd no\nPrintLastLog no\n"
           "AcceptEnv LANG LC_*\nSubsystem sftp /usr/lib/openssh/sftp-server\n";
}

// Starts a further server for the same accounts and host key inside a named network namespace,
// with its own configuration, log and pid file. The namespace must exist already.
pid_t SshHost::startServer(const std::string& network, const std::string& address, int port) {
    const std::string name = directory_ + "/sshd-" + network;
    writeFile(name + ".conf", configText(port, address, name + ".pid"), 0644);
    const int logFile =
        open((name + ".log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const int space = open(("/run/netns/" + network).c_str(), O_RDONLY | O_CLOEXEC);
    if (logFile < 0 || space < 0) throw std::runtime_error("no network namespace " + network);
    const std::string config = name + ".conf";
    const pid_t pid = fork();
    if (pid == 0) {
        // Only the child moves into the namespace, and before exec, so that sshd opens its
        // listening socket there.
        if (setns(space, CLONE_NEWNET) != 0) _exit(126);
        dup2(logFile, 2);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        execl(kSshd, kSshd, "-D", "-e", "-f", config.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(logFile);
    // Noted before the probe, so that a server which never answers is still killed in the
    // clean-up.
    servers_.push_back(pid);
    // It answers on its address, seen from inside its namespace.
    bool ready = false;
    // setns moves only the calling thread, so a thread of its own looks into the namespace and the
    // test's thread stays outside. `ready` is read only after the join.
    std::thread probe([&] {
        if (setns(space, CLONE_NEWNET) != 0) return;
        const auto start = std::chrono::steady_clock::now();
        while (!(ready = answers(address, port)) && secondsSince(start) < 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    probe.join();
    close(space);
    if (!ready)
        throw std::runtime_error("sshd did not start in " + network + ": " +
                                 readFile(name + ".log"));
    return pid;
}

void SshHost::killServer(pid_t listener) {
    // Its connections' sshd processes (two for each), found before the listener is gone, when
    // they would no longer be its children; what they run ends by the terminal's hang-up.
    std::vector<pid_t> connections;
    for (const pid_t monitor : childrenOfProcess(listener)) {
        connections.push_back(monitor);
        for (const pid_t child : childrenOfProcess(monitor))
            if (commandOf(child) == "sshd") connections.push_back(child);
    }
    // The listener goes first, so that it accepts no new connection meanwhile. Only it is reaped
    // here, being the one direct child of this process.
    kill(listener, SIGKILL);
    for (const pid_t pid : connections) kill(pid, SIGKILL);
    int status = 0;
    waitpid(listener, &status, 0);
    servers_.erase(std::remove(servers_.begin(), servers_.end(), listener), servers_.end());
}

std::vector<pid_t> SshHost::connectionsOf(pid_t listener) const {
    return childrenOfProcess(listener);
}

SshHost::~SshHost() {
    removeEverything();
}

// Goes from the users to what they use: servers, the accounts' processes, the accounts, the files,
// and last the run directory. Each step skips what was not set up, and the fields are reset at the
// end, so it works after a half-done construction and a second call finds nothing to do.
void SshHost::removeEverything() {
    while (!servers_.empty()) killServer(servers_.back());
    if (sshd_ > 0) {
        kill(sshd_, SIGTERM);
        int status = 0;
        const auto start = std::chrono::steady_clock::now();
        while (waitpid(sshd_, &status, WNOHANG) == 0) {
            // SIGTERM gives sshd five seconds to end by itself.
            if (secondsSince(start) > 5) {
                kill(sshd_, SIGKILL);
                waitpid(sshd_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        sshd_ = -1;
    }
    for (const bool floor : {false, true}) {
        if ((floor ? floorUid_ : uid_) == 0) continue;
        // Whatever the account still runs (a test that failed half way) was started by this host.
        for (int round = 0; round < 50 && !accountProcesses(floor).empty(); ++round) {
            for (const pid_t pid : accountProcesses(floor)) kill(pid, SIGKILL);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Done while the directory still stands, as the script is given paths inside it. `run` and not
    // `mustRun`: a script that fails must not throw out of the destructor or replace the
    // constructor's own error.
    for (const std::string& name : {account_, floorAccount_}) {
        if (!name.empty() && !directory_.empty())
            run({hostScript(), "--remove", "--account", name, "--config-dir",
                 directory_ + "/sshd_config.d", "--lib-dir", directory_ + "/lib", "--sshd-config",
                 "/nonexistent", "--no-reload"});
    }
    if (!directory_.empty()) {
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }
    if (usesRunDirectory_) leaveRunDirectory();
    usesRunDirectory_ = false;
    uid_ = 0;
    floorUid_ = 0;
    directory_.clear();
}

std::vector<std::string> SshHost::clientArguments(const std::vector<std::string>& options,
                                                  const std::vector<std::string>& command,
                                                  const std::string& user) const {
    // ssh takes the first value of an option: the caller's come first.
    std::vector<std::string> argv = {"ssh"};
    argv.insert(argv.end(), options.begin(), options.end());
    // Keeps the user's own configuration and key agent out of the tests. BatchMode makes ssh fail
    // where it would ask, and the strict host check works because `configure` wrote the server's
    // key into known_hosts.
    const std::vector<std::string> defaults = {
        "-F", "/dev/null",
        "-o", "Port=" + std::to_string(port_),
        "-o", "UserKnownHostsFile=" + directory_ + "/known_hosts",
        "-o", "GlobalKnownHostsFile=/dev/null",
        "-o", "StrictHostKeyChecking=yes",
        "-o", "BatchMode=yes",
        "-o", "IdentityAgent=none",
        "-o", "IdentitiesOnly=yes",
        "-o", "ConnectTimeout=20",
        "-o", "LogLevel=ERROR"};
    argv.insert(argv.end(), defaults.begin(), defaults.end());
    argv.push_back((user.empty() ? account_ : user) + "@127.0.0.1");
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

// Packs the client command into a script, for use where a single program path is wanted. exec lets
// ssh take the place of the shell under the same pid; the file goes with the host's directory.
std::string SshHost::clientScript(const std::vector<std::string>& options,
                                  const std::vector<std::string>& command,
                                  const std::string& user) {
    std::string text = "#!/bin/sh\nexec";
    for (const std::string& a : clientArguments(options, command, user))
        text += " " + shellQuoted(a);
    const std::string path = directory_ + "/client-" + std::to_string(scripts_++);
    writeFile(path, text + "\n", 0755);
    return path;
}

// Runs a program with its input from a pipe and both its outputs gathered in one text. When the
// time is up the program is killed, and the result is returned with the output so far but no
// status assigned.
RunResult SshHost::run(const std::vector<std::string>& argv, const std::string& input,
                       double seconds, const std::vector<std::string>& environment) {
    int in[2], out[2];
    // Closed on exec, so the program keeps only the copies on 0, 1 and 2. If it inherited the
    // writing end of its own input, it would never see that input end.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();  // no controlling terminal: ssh asks for none
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(out[1], 2);
        // After the fork, so the variables reach only the program and not the test's own
        // environment.
        for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
        execvp(args[0], args.data());
        _exit(127);
    }
    close(in[0]);
    // The parent's copy of the writing end must go, or the read below would never report the end
    // of the output.
    close(out[1]);
    // A program that ends without reading its input would otherwise take the test process down
    // with SIGPIPE. The setting holds for the whole process from then on.
    signal(SIGPIPE, SIG_IGN);
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0) {
    }
    close(in[1]);
    RunResult result;
    bool open = true;
    int status = 0;
    bool ended = false;
    while (true) {
        if (open) {
            pollfd fd{out[0], POLLIN, 0};
            // A short wait, so that the loop keeps coming back to the checks for the program's end
            // and for the time.
            if (poll(&fd, 1, 20) == 1) {
                char buffer[4096];
                const ssize_t n = read(out[0], buffer, sizeof buffer);
                if (n > 0) {
                    result.output.append(buffer, static_cast<std::size_t>(n));
                } else {
                    open = false;
                }
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Once reaped, the pid must not be waited for again, which `ended` ensures.
        if (!ended && waitpid(pid, &status, WNOHANG) == pid) ended = true;
        // Both are needed: output can still lie in the pipe after the program has ended, and a
        // program can close its output and run on.
        if (ended && !open) break;
        if (ended && secondsSince(start) > seconds + 2) break;  // a child of its holds the pipe
        // With 30 seconds, a program still running is killed after 30, while one that has ended
        // but whose pipe stays open is given until 32.
        if (!ended && secondsSince(start) > seconds) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            close(out[0]);
            result.seconds = secondsSince(start);
            return result;
        }
    }
    close(out[0]);
    result.seconds = secondsSince(start);
    // As in a shell, death by a signal becomes 128 plus its number: SIGKILL, 9, gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

std::vector<pid_t> SshHost::accountProcesses(bool floor) const {
    const uid_t uid = floor ? floorUid_ : uid_;
    // Without an account there is nothing to list; going on with 0 would list root's processes,
    // which `removeEverything` would then kill.
    if (uid == 0) return {};
    std::vector<pid_t> pids;
    DIR* proc = opendir("/proc");
    if (!proc) return pids;
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        struct stat info {};
        // The owner of a process's directory in /proc tells whose process it is. One that has
        // ended since the listing fails the stat and is left out.
        if (stat(("/proc/" + std::string(entry->d_name)).c_str(), &info) == 0 && info.st_uid == uid)
            pids.push_back(static_cast<pid_t>(pid));
    }
    closedir(proc);
    return pids;
}

// The variables stand one after another, each ended by a zero byte: "A=1", zero, "B=2", zero gives
// two entries. A process that is gone gives an empty list.
std::vector<std::string> SshHost::environmentOf(pid_t pid) {
    const std::string all = readFile("/proc/" + std::to_string(pid) + "/environ");
    std::vector<std::string> variables;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\0', start);
        // If the last variable lacks its zero byte, `end` is npos and substr stops at the end of
        // the text.
        variables.push_back(all.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return variables;
}

std::string SshHost::commandOf(pid_t pid) {
    std::string name = readFile("/proc/" + std::to_string(pid) + "/comm");
    // The kernel ends the name with a newline, which would spoil comparisons such as the one with
    // "sshd" in `killServer`.
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

bool SshHost::waitNoProcesses(double seconds) const {
    const auto start = std::chrono::steady_clock::now();
    // Looks before it checks the time, so even a limit of 0 gets one look.
    while (!accountProcesses().empty()) {
        if (secondsSince(start) > seconds) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// -T makes sshd print its settings and exit, and -C names the connection for which Match blocks
// are resolved. They come from the files as they are now, not from the running server.
std::string SshHost::effectiveSettings() const {
    return run({kSshd, "-T", "-f", directory_ + "/sshd_config", "-C",
                "user=" + account_ + ",host=localhost,addr=127.0.0.1"})
        .output;
}

std::string SshHost::log() const {
    return readFile(directory_ + "/sshd.log");
}

}  // namespace testing_support
