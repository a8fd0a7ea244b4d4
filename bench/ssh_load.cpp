// The load of hosting over ssh, on a real OpenSSH server set up as scripts/host-ssh does, beside
// a floor: a second account on the same server whose ForceCommand is a bare `cat`, so that the
// floor's sessions cost what sshd itself costs. At each count, first the floor's sessions, then
// the game's, all connected at once and waiting (at the name question, or cat waiting for a
// line): the time from connecting to the name question beside the time from connecting to the
// floor's echo, the server's CPU time and memory per session, and how many got in. Then many
// concurrent whole games to the victory. Every client connects from a loopback address of its
// own, as players come from many addresses. Ends with one table; needs root, as the tests.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/landmarks.h"
#include "support/pty_session.h"
#include "support/ssh_host.h"
#include "support/winning_road.h"

namespace {

using testing_support::kNameQuestion;
using testing_support::PtySession;
using testing_support::SshHost;
using Clock = std::chrono::steady_clock;

constexpr const char* kFloorLine = "floor";
constexpr int kStartsPerSecond = 50;  // sessions begin 20 ms apart, as a busy host's players do
constexpr double kConnectSeconds = 120;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fields of /proc/PID/stat after the name, from the state (field 3) on.
std::vector<std::string> statFields(pid_t pid) {
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    std::vector<std::string> values;
    if (close == std::string::npos) return values;
    std::istringstream fields(stat.substr(close + 2));
    for (std::string field; fields >> field;) values.push_back(field);
    return values;
}

// A process's CPU time in seconds: its own, and with that of the children it has waited for.
struct CpuTimes {
    double own = 0, children = 0;
};

CpuTimes cpuTimes(pid_t pid) {
    const std::vector<std::string> values = statFields(pid);
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    if (values.size() < 15) return {};
    // Fields 14 to 17 of the line, counted from the state (field 3) here.
    return {(std::stod(values[11]) + std::stod(values[12])) / tick,
            (std::stod(values[13]) + std::stod(values[14])) / tick};
}

pid_t parentOf(pid_t pid) {
    const std::vector<std::string> values = statFields(pid);
    return values.size() > 1 ? static_cast<pid_t>(std::stol(values[1])) : 0;
}

// Proportional set size in KiB (shared pages divided among their users).
long pssKib(pid_t pid) {
    std::istringstream rollup(readFile("/proc/" + std::to_string(pid) + "/smaps_rollup"));
    std::string line;
    while (std::getline(rollup, line))
        if (line.rfind("Pss:", 0) == 0) return std::atol(line.c_str() + 4);
    return 0;
}

std::vector<pid_t> allProcesses() {
    std::vector<pid_t> pids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
            pids.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return pids;
}

// The server's processes below sshd's listener: each connection's two sshd processes, and what
// the session runs.
std::vector<pid_t> serverProcesses(const SshHost& host) {
    std::map<pid_t, pid_t> parents;
    for (const pid_t pid : allProcesses()) parents[pid] = parentOf(pid);
    std::vector<pid_t> below;
    for (const auto& [pid, parent] : parents) {
        for (pid_t up = parent; up > 1; up = parents.count(up) ? parents[up] : 0) {
            if (up == host.serverProcess()) {
                below.push_back(pid);
                break;
            }
        }
    }
    return below;
}

// The memory of the server's side at one moment, by what each process runs.
struct MemorySample {
    int connections = 0;  // sshd's first process of each connection
    long sshdKib = 0, sessionKib = 0, gameKib = 0;
};

MemorySample sampleMemory(const SshHost& host) {
    MemorySample sample;
    for (const pid_t pid : serverProcesses(host)) {
        if (parentOf(pid) == host.serverProcess()) ++sample.connections;
        const std::string command = SshHost::commandOf(pid);
        const long kib = pssKib(pid);
        if (command == "sshd") {
            sample.sshdKib += kib;
        } else if (command == "streetfox" || command == "sh" || command == "pixel.exe" ||
                   command == "cat") {
            sample.gameKib += kib;
        } else {
            sample.sessionKib += kib;  // ssh-session (or a wrapper of another kind)
        }
    }
    return sample;
}

// The CPU time of the living processes that the sessions run beyond sshd's (ssh-session and
// the game, or cat), in seconds, as the scheduler counts it in nanoseconds (the ticks of
// /proc/PID/stat are 10 ms, more than such a process has used).
double sessionSideCpu(const SshHost& host) {
    double total = 0;
    for (const pid_t pid : serverProcesses(host)) {
        if (SshHost::commandOf(pid) == "sshd") continue;
        std::istringstream schedstat(readFile("/proc/" + std::to_string(pid) + "/schedstat"));
        double nanoseconds = 0;
        if (schedstat >> nanoseconds) total += nanoseconds / 1e9;
    }
    return total;
}

struct Session {
    double connectSeconds = -1;  // to the name question, or to the floor's echo
    int connections = 0;
    bool won = false;
    bool outOfMemory = false;
    std::string where;
};

std::mutex startMutex;  // one fork at a time

std::unique_ptr<PtySession> start(const std::string& script) {
    const std::lock_guard<std::mutex> lock(startMutex);
    return std::make_unique<PtySession>(script);
}

// Connects and waits for the first screen: the game's name question, or the floor's echo of a
// line typed at once (with the client's own echo off, so that only the server's shows).
std::unique_ptr<PtySession> connectOnce(const std::string& script, bool floor, Session& session) {
    const auto begun = Clock::now();
    auto client = start(script);
    ++session.connections;
    bool in = false;
    if (floor) {
        termios mode = client->mode();
        mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        client->setMode(mode);
        client->send(std::string(kFloorLine) + "\r");
        in = client->waitForText(kFloorLine, kConnectSeconds);
    } else {
        in = client->waitForText(kNameQuestion, kConnectSeconds);
    }
    if (!in) {
        session.where = "no first screen: " + client->mirror().text();
        session.outOfMemory = client->output().find("Out of memory") != std::string::npos;
        return nullptr;
    }
    session.connectSeconds = secondsSince(begun);
    return client;
}

// One player: connects, times the name question, plays to the victory; a robbery that fails
// (the real clock decides it) means connecting again.
void playWholeGame(const std::string& script, Session& session) {
    for (int attempt = 0; attempt < 12; ++attempt) {
        const auto begun = Clock::now();
        auto game = start(script);
        ++session.connections;
        if (!game->waitForText(kNameQuestion, kConnectSeconds)) {
            session.where = "no name question: " + game->mirror().text();
            return;
        }
        if (session.connectSeconds < 0) session.connectSeconds = secondsSince(begun);
        const auto end = testing_support::playWinningRoad(*game, session.where, 60);
        session.outOfMemory =
            session.outOfMemory || game->output().find("Out of memory") != std::string::npos;
        if (end == testing_support::RoadEnd::RobberyFailed) continue;
        session.won = end == testing_support::RoadEnd::Won && game->waitExit(10).has_value() &&
                      game->mirror().cell(25, 80).background == 4;
        return;
    }
    session.where = "the robbery failed twelve times";
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile95(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 95 / 100)];
}

struct LoadResult {
    int sessions = 0, in = 0, won = 0, connections = 0;
    bool outOfMemory = false;
    double seconds = 0, medianConnect = 0, p95Connect = 0;
    double cpuPerSession = 0;         // the server's, seconds
    double sessionCpuPerSession = 0;  // of it, ssh-session's and the game's (or cat's)
    MemorySample peak;
    std::string firstFault;
};

// The address that client `i` of a kind connects from: each its own.
std::string sourceAddress(int kind, int i) {
    return "127." + std::to_string(kind) + "." + std::to_string(i / 250) + "." +
           std::to_string(i % 250 + 1);
}

// Waits until every connection's processes of the server have ended and been reaped, so that
// the listener's children's time holds them all.
void waitServerQuiet(const SshHost& host) {
    testing_support::waitUntil(60, [&] { return serverProcesses(host).empty(); });
}

// `count` sessions at once: whole games, or connected and waiting until all are in (or have
// failed), then left together.
LoadResult load(SshHost& host, bool floor, bool wholeGames, int count, int kind) {
    LoadResult result;
    result.sessions = count;
    std::vector<std::string> scripts;
    for (int i = 0; i < count; ++i)
        scripts.push_back(host.clientScript({"-tt", "-b", sourceAddress(kind, i)}, {},
                                            floor ? host.floorAccount() : host.account()));
    waitServerQuiet(host);
    const CpuTimes before = cpuTimes(host.serverProcess());
    std::vector<Session> sessions(static_cast<std::size_t>(count));
    std::vector<std::thread> players;
    std::atomic<int> settled{0};
    std::atomic<bool> leave{false};
    // Whole games come and go: the memory is sampled while they play.
    std::atomic<bool> sampling{wholeGames};
    std::thread sampler([&] {
        while (sampling) {
            const MemorySample sample = sampleMemory(host);
            if (sample.connections > result.peak.connections) result.peak = sample;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    });
    const auto begun = Clock::now();
    for (int i = 0; i < count; ++i) {
        Session& session = sessions[static_cast<std::size_t>(i)];
        const std::string& script = scripts[static_cast<std::size_t>(i)];
        players.emplace_back([&, floor, wholeGames] {
            if (wholeGames) {
                playWholeGame(script, session);
                ++settled;
                return;
            }
            auto client = connectOnce(script, floor, session);
            ++settled;
            while (!leave) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 / kStartsPerSecond));
    }
    double sessionCpu = 0;
    if (!wholeGames) {
        testing_support::waitUntil(kConnectSeconds + 10, [&] { return settled == count; });
        // Everyone in and waiting: the moment of most memory, and of the sessions' own CPU.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        result.peak = sampleMemory(host);
        sessionCpu = sessionSideCpu(host);
        leave = true;
    }
    for (std::thread& player : players) player.join();
    result.seconds = secondsSince(begun);
    sampling = false;
    sampler.join();
    waitServerQuiet(host);
    const CpuTimes after = cpuTimes(host.serverProcess());
    std::vector<double> connects;
    for (const Session& s : sessions) {
        result.won += s.won ? 1 : 0;
        result.in += s.connectSeconds >= 0 ? 1 : 0;
        result.connections += s.connections;
        result.outOfMemory = result.outOfMemory || s.outOfMemory;
        if (s.connectSeconds >= 0) connects.push_back(s.connectSeconds);
        const bool failed = wholeGames ? !s.won : s.connectSeconds < 0;
        if (failed && result.firstFault.empty()) result.firstFault = s.where;
    }
    result.medianConnect = median(connects);
    result.p95Connect = percentile95(connects);
    const double all = (after.own + after.children) - (before.own + before.children);
    result.cpuPerSession = all / std::max(1, result.connections);
    result.sessionCpuPerSession = sessionCpu / std::max(1, result.in);
    return result;
}

struct Row {
    std::string what, measured, goal;
    bool met = true;
    bool judged = true;  // else a figure only
};

std::string format(const char* pattern, double a = 0, double b = 0, double c = 0, double d = 0) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d);
    return buffer;
}

std::string mib(long kib, int sessions) {
    return format("%.2f MiB", static_cast<double>(kib) / std::max(1, sessions) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string why = SshHost::unavailable();
    if (!why.empty()) {
        std::printf("ssh load: skipped: %s\n", why.c_str());
        return 0;
    }
    // The counts of sessions at once, and of whole games; fewer when given (a quick look).
    std::vector<int> counts = {50, 300, 500, 1000};
    int wholeGames = 500;
    if (argc > 1) {
        counts.clear();
        for (int i = 1; i + 1 < argc; ++i) counts.push_back(std::atoi(argv[i]));
        wholeGames = std::atoi(argv[argc - 1]);
    }
    // Two descriptors for each pseudo-terminal.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    signal(SIGPIPE, SIG_IGN);

    testing_support::SshHostOptions options;
    options.floor = true;
    SshHost host(options);

    // One session alone, five times each, as the reference of every count.
    std::printf("ssh load: one session alone ...\n");
    std::fflush(stdout);
    std::vector<double> aloneGame, aloneFloor;
    for (int i = 0; i < 5; ++i) {
        for (const bool floor : {true, false}) {
            Session s;
            const std::string script =
                host.clientScript({"-tt", "-b", sourceAddress(floor ? 3 : 2, i)}, {},
                                  floor ? host.floorAccount() : host.account());
            if (connectOnce(script, floor, s))
                (floor ? aloneFloor : aloneGame).push_back(s.connectSeconds);
            waitServerQuiet(host);
        }
    }

    std::vector<Row> rows;
    const double floorAlone = median(aloneFloor), gameAlone = median(aloneGame);
    rows.push_back(
        {"connect to the first screen, one session alone (median of 5)",
         format("game %.1f ms, floor %.1f ms (× %.2f)", gameAlone * 1e3, floorAlone * 1e3,
                gameAlone / floorAlone),
         "≤ × 1.2 of the floor",
         aloneGame.size() == 5 && aloneFloor.size() == 5 && gameAlone <= 1.2 * floorAlone});
    std::map<int, LoadResult> games, floors;
    for (const int count : counts) {
        for (const bool floor : {true, false}) {
            std::printf("ssh load: %d sessions at once, %s ...\n", count,
                        floor ? "the floor's (cat)" : "the game's, at the name question");
            std::fflush(stdout);
            (floor ? floors : games)[count] = load(host, floor, false, count, floor ? 3 : 2);
        }
    }
    for (const int count : counts) {
        const LoadResult& g = games[count];
        const LoadResult& f = floors[count];
        const std::string n = std::to_string(count);
        if (!g.firstFault.empty())
            std::printf("first fault of the game at %d: %s\n", count, g.firstFault.c_str());
        if (!f.firstFault.empty())
            std::printf("first fault of the floor at %d: %s\n", count, f.firstFault.c_str());
        rows.push_back({n + " sessions at once: players in",
                        format("game %.0f of %.0f, floor %.0f of %.0f", g.in, count, f.in, count) +
                            (g.outOfMemory ? ", \"Out of memory\"" : ""),
                        "all", g.in == count && f.in == count && !g.outOfMemory});
        rows.push_back({n + " sessions at once: connect to the first screen",
                        format("game median %.1f ms, 95th percentile %.1f ms; ",
                               g.medianConnect * 1e3, g.p95Connect * 1e3) +
                            format("floor %.1f ms, %.1f ms (× %.2f median)", f.medianConnect * 1e3,
                                   f.p95Connect * 1e3, g.medianConnect / f.medianConnect),
                        "≤ × 1.2 of the floor (median)", g.medianConnect <= 1.2 * f.medianConnect});
        rows.push_back(
            {n + " sessions at once: server CPU per session",
             format("game %.1f ms (ssh-session and game %.2f ms), floor %.1f ms",
                    g.cpuPerSession * 1e3, g.sessionCpuPerSession * 1e3, f.cpuPerSession * 1e3),
             "", true, false});
        rows.push_back(
            {n + " sessions at once: memory per session (PSS)",
             "game: sshd " + mib(g.peak.sshdKib, g.peak.connections) + ", ssh-session " +
                 mib(g.peak.sessionKib, g.peak.connections) + ", game " +
                 mib(g.peak.gameKib, g.peak.connections) + "; floor: sshd " +
                 mib(f.peak.sshdKib, f.peak.connections) + ", cat " +
                 mib(f.peak.gameKib, f.peak.connections) +
                 format(" (at %.0f and %.0f connections)", g.peak.connections, f.peak.connections),
             "", true, false});
    }
    if (counts.size() > 1) {
        const double first = games[counts.front()].cpuPerSession;
        const double last = games[counts.back()].cpuPerSession;
        rows.push_back(
            {"server CPU per session, " + std::to_string(counts.back()) + " beside " +
                 std::to_string(counts.front()) + " at once",
             format("%.1f ms beside %.1f ms (× %.2f)", last * 1e3, first * 1e3, last / first),
             "≤ × 1.3", last <= 1.3 * first});
    }
    if (wholeGames > 0) {
        std::printf("ssh load: %d concurrent whole games ...\n", wholeGames);
        std::fflush(stdout);
        const LoadResult r = load(host, false, true, wholeGames, 4);
        if (!r.firstFault.empty()) std::printf("first fault: %s\n", r.firstFault.c_str());
        rows.push_back({std::to_string(wholeGames) + " concurrent whole games to the victory",
                        format("%.0f won of %.0f (%.0f connections), %.1f s in all", r.won,
                               r.sessions, r.connections, r.seconds) +
                            (r.outOfMemory ? ", \"Out of memory\"" : ", no \"Out of memory\""),
                        "all won, the victory's screen last",
                        r.won == r.sessions && !r.outOfMemory});
        rows.push_back({std::to_string(wholeGames) + " concurrent whole games: connect, CPU",
                        format("name question median %.1f ms, 95th percentile %.1f ms; server "
                               "CPU %.1f ms per connection",
                               r.medianConnect * 1e3, r.p95Connect * 1e3, r.cpuPerSession * 1e3),
                        "", true, false});
        rows.push_back({std::to_string(wholeGames) + " concurrent whole games: memory (PSS)",
                        "sshd " + mib(r.peak.sshdKib, r.peak.connections) + ", ssh-session " +
                            mib(r.peak.sessionKib, r.peak.connections) + ", game with intro " +
                            mib(r.peak.gameKib, r.peak.connections) +
                            format(" (at %.0f connections)", r.peak.connections),
                        "", true, false});
    }
    std::printf("\n| what | measured | reference / goal | verdict |\n| --- | --- | --- | --- |\n");
    for (const Row& row : rows)
        std::printf("| %s | %s | %s | %s |\n", row.what.c_str(), row.measured.c_str(),
                    row.goal.c_str(),
                    !row.judged ? ""
                    : row.met   ? "met"
                                : "NOT MET");
    const bool allMet = std::all_of(rows.begin(), rows.end(), [](const Row& r) { return r.met; });
    return allMet ? 0 : 1;
}
