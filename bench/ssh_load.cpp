// The load of hosting over ssh: many concurrent sessions from this machine, each playing a whole
// scripted game through ssh -tt on a real OpenSSH server set up as scripts/host-ssh does; the
// memory and CPU time of a session (sshd's and the game's), and the time from connecting to the
// name question beside that of a single session. Ends with one table; needs root, as the tests.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

constexpr int kStartsPerSecond = 50;  // sessions begin 20 ms apart, as a busy host's players do

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A process's CPU time and that of its children it has waited for, in seconds.
struct CpuTimes {
    double own = 0, children = 0;
};

CpuTimes cpuTimes(pid_t pid) {
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    std::vector<std::string> values;
    while (fields >> field) values.push_back(field);
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    if (values.size() < 15) return {};
    // Fields 14 to 17 of the line, counted from the state (field 3) here.
    return {(std::stod(values[11]) + std::stod(values[12])) / tick,
            (std::stod(values[13]) + std::stod(values[14])) / tick};
}

pid_t parentOf(pid_t pid) {
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    if (stat.empty()) return 0;
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string state;
    long parent = 0;
    fields >> state >> parent;
    return static_cast<pid_t>(parent);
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
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
            pids.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return pids;
}

// The memory of the server's side at one moment: sshd's processes of the connections (root's
// and the account's), the wrappers, and the games with their intros.
struct MemorySample {
    int connections = 0;  // sshd's processes of the connections, one each
    long sshdKib = 0, wrapperKib = 0, gameKib = 0;
};

MemorySample sampleMemory(const SshHost& host) {
    MemorySample sample;
    const std::vector<pid_t> account = host.accountProcesses();
    for (const pid_t pid : allProcesses()) {
        const bool ours = std::find(account.begin(), account.end(), pid) != account.end();
        const bool connection = parentOf(pid) == host.serverProcess();
        if (!ours && !connection) continue;
        if (connection) ++sample.connections;
        const std::string command = SshHost::commandOf(pid);
        const long kib = pssKib(pid);
        if (command == "sshd") {
            sample.sshdKib += kib;
        } else if (command == "streetfox" || command == "sh" || command == "pixel.exe") {
            sample.gameKib += kib;
        } else {
            sample.wrapperKib += kib;
        }
    }
    return sample;
}

struct Session {
    double connectToName = -1;
    int connections = 0;
    bool won = false;
    std::string where;
};

std::mutex startMutex;  // one fork at a time

std::unique_ptr<PtySession> start(const std::string& script) {
    const std::lock_guard<std::mutex> lock(startMutex);
    return std::make_unique<PtySession>(script);
}

// One player: connects, times the name question, plays to the victory; a robbery that fails
// (the real clock decides it) means connecting again.
void play(const std::string& script, Session& session) {
    for (int attempt = 0; attempt < 12; ++attempt) {
        const auto begun = Clock::now();
        auto game = start(script);
        ++session.connections;
        if (!game->waitForText(kNameQuestion, 120)) {
            session.where = "no name question: " + game->mirror().text();
            return;
        }
        if (session.connectToName < 0) session.connectToName = secondsSince(begun);
        const auto end = testing_support::playWinningRoad(*game, session.where, 60);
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
    int sessions = 0, won = 0, connections = 0;
    double seconds = 0, medianConnect = 0, p95Connect = 0;
    double sshdCpu = 0, gameCpu = 0;  // seconds per session
    MemorySample peak;
    std::string firstFault;
};

// The game's and the wrapper's CPU time, as each wrapper wrote it at its end with bash's
// `times` (its own, then its children's: the game with its intro); the files are then removed.
double wrapperAndGameCpu(const std::string& directory) {
    double total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::istringstream text(readFile(entry.path().string()));
        std::string field;
        while (text >> field) {
            const std::size_t m = field.find('m');
            if (m == std::string::npos) continue;
            total += std::stod(field.substr(0, m)) * 60 + std::stod(field.substr(m + 1));
        }
        std::filesystem::remove(entry.path());
    }
    return total;
}

LoadResult load(SshHost& host, const std::string& script, const std::string& timesDirectory,
                int count) {
    LoadResult result;
    result.sessions = count;
    const CpuTimes before = cpuTimes(host.serverProcess());
    std::vector<Session> sessions(static_cast<std::size_t>(count));
    std::vector<std::thread> players;
    bool running = true;
    std::thread sampler([&] {
        while (running) {
            const MemorySample sample = sampleMemory(host);
            if (sample.connections > result.peak.connections) result.peak = sample;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    });
    const auto begun = Clock::now();
    for (int i = 0; i < count; ++i) {
        players.emplace_back(play, script, std::ref(sessions[static_cast<std::size_t>(i)]));
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 / kStartsPerSecond));
    }
    for (std::thread& player : players) player.join();
    result.seconds = secondsSince(begun);
    running = false;
    sampler.join();
    host.waitNoProcesses(30);
    // Every connection's sshd reaped, so that the server's children's time holds them all.
    testing_support::waitUntil(30, [&] {
        for (const pid_t pid : allProcesses())
            if (parentOf(pid) == host.serverProcess()) return false;
        return true;
    });
    const CpuTimes after = cpuTimes(host.serverProcess());
    std::vector<double> connects;
    for (const Session& s : sessions) {
        result.won += s.won ? 1 : 0;
        result.connections += s.connections;
        if (s.connectToName >= 0) connects.push_back(s.connectToName);
        if (!s.won && result.firstFault.empty()) result.firstFault = s.where;
    }
    result.medianConnect = median(connects);
    result.p95Connect = percentile95(connects);
    const double all = (after.own + after.children) - (before.own + before.children);
    const double wrapperAndGame = wrapperAndGameCpu(timesDirectory);
    result.gameCpu = wrapperAndGame / result.connections;
    result.sshdCpu = (all - wrapperAndGame) / result.connections;
    return result;
}

struct Row {
    std::string what, measured, goal;
    bool met = true;
    bool judged = true;  // else a figure only
};

std::string format(const char* pattern, double a = 0, double b = 0, double c = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

}  // namespace

int main() {
    const std::string why = SshHost::unavailable();
    if (!why.empty()) {
        std::printf("ssh load: skipped: %s\n", why.c_str());
        return 0;
    }
    // Two descriptors for each pseudo-terminal.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    signal(SIGPIPE, SIG_IGN);

    testing_support::SshHostOptions options;
    options.loginEdits = {{"exit \"${PIPESTATUS[0]}\"",
                           "status=${PIPESTATUS[0]}; times >\"$TIMES/$$\"; exit \"$status\""}};
    SshHost host(options);
    const std::string timesDirectory = host.directory() + "/times";
    std::filesystem::create_directory(timesDirectory);
    if (chown(timesDirectory.c_str(), host.uid(), static_cast<gid_t>(-1)) != 0) return 1;
    // The wrapper learns where to write from its own text, not from the client.
    SshHost::run({"sed", "-i", "s|^game=|TIMES=" + timesDirectory + "\\ngame=|",
                  host.directory() + "/lib/" + host.account() + "-login"});
    const std::string script = host.clientScript({"-tt"});

    // One session alone: the time to the name question, five times, and one whole game.
    std::printf("ssh load: one session ...\n");
    std::fflush(stdout);
    std::vector<double> alone;
    for (int i = 0; i < 5; ++i) {
        const auto begun = Clock::now();
        auto game = start(script);
        if (game->waitForText(kNameQuestion, 30)) alone.push_back(secondsSince(begun));
    }
    host.waitNoProcesses(30);
    wrapperAndGameCpu(timesDirectory);
    const double aloneMedian = median(alone);
    std::vector<LoadResult> results;
    for (const int count : {1, 50, 200}) {
        std::printf("ssh load: %d concurrent sessions, each a whole game ...\n", count);
        std::fflush(stdout);
        results.push_back(load(host, script, timesDirectory, count));
    }

    std::vector<Row> rows;
    rows.push_back({"connect to the name question, one session alone (median of 5)",
                    format("%.1f ms", aloneMedian * 1e3), "the reference", alone.size() == 5});
    for (const LoadResult& r : results) {
        const std::string n = std::to_string(r.sessions);
        const std::string sessionsText = n + (r.sessions == 1 ? " session" : " sessions");
        rows.push_back(
            {n + (r.sessions > 1 ? " concurrent sessions" : " session") +
                 ", whole games to the victory",
             format("%.0f won of %.0f (%.0f connection", r.won, r.sessions, r.connections) +
                 (r.connections == 1 ? ")" : "s)") + format(", %.1f s in all", r.seconds),
             "all won, the victory's screen last", r.won == r.sessions});
        if (!r.firstFault.empty())
            std::printf("first fault at %d: %s\n", r.sessions, r.firstFault.c_str());
        if (r.sessions > 1)
            rows.push_back({"connect to the name question, " + sessionsText,
                            format("median %.1f ms (× %.2f), ", r.medianConnect * 1e3,
                                   r.medianConnect / aloneMedian) +
                                format("95th percentile %.1f ms (× %.2f)", r.p95Connect * 1e3,
                                       r.p95Connect / aloneMedian),
                            "ratio to one session alone", true, false});
        // The kernel counts the time of the processes sshd has waited for in ticks of 10 ms,
        // which only many sessions average out.
        if (r.sessions > 1)
            rows.push_back({"CPU per session, " + sessionsText,
                            format("sshd %.1f ms, game with intro and wrapper %.1f ms",
                                   r.sshdCpu * 1e3, r.gameCpu * 1e3),
                            "", true, false});
        if (r.peak.connections > 0) {
            const double g = r.peak.connections;
            rows.push_back({"memory per session (PSS), " + sessionsText,
                            format("sshd %.2f MiB, wrapper %.2f MiB, ", r.peak.sshdKib / g / 1024,
                                   r.peak.wrapperKib / g / 1024) +
                                format("game %.2f MiB (at %.0f connections at once)",
                                       r.peak.gameKib / g / 1024, g),
                            "", true, false});
        }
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
