// Several hosts behind HAProxy as hosting/haproxy/ configures it: three hosts, each a network
// namespace of the test's own on one bridge with its own sshd set up as scripts/host-ssh does
// (one account, one host key, one drop-in), and HAProxy in front in a namespace of its own. One
// host goes down in the middle: its sshd killed, then its link. Its players' connections end,
// new logins go to the other hosts, the players there play on, and the host is taken back once
// it answers again.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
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
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/pty_session.h"
#include "support/ssh_host.h"

namespace {

using testing_support::PtySession;
using testing_support::RunResult;
using testing_support::SshHost;
using testing_support::SshHostOptions;
using Clock = std::chrono::steady_clock;

constexpr const char* kNameQuestion = "Kerropas nimesi (ihan etunimi riittää..) :";
constexpr const char* kHaproxy = "/usr/sbin/haproxy";
constexpr const char* kPrefix = "sfxlb";  // the namespaces' names: sfxlb<pid>-<name>
constexpr int kHosts = 3;
constexpr int kBalancerPort = 2222;
// The configuration's health checks: every 2 s, each failed after 1 s without an answer, down
// after 2 failures and up after 2 successes; and two seconds' slack for a loaded machine.
constexpr double kCheckSeconds = 2 * (2 + 1) + 2;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

RunResult ip(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"ip"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return SshHost::run(argv, "", 10);
}

// The network namespaces that an earlier run left (it was killed), by their process's number.
void removeLeftoverNamespaces() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/run/netns", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + std::strlen(kPrefix), nullptr, 10);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ip({"netns", "del", name});
    }
}

// The test's network: a namespace with a bridge and HAProxy, and a namespace for each host whose
// link (a veth pair) is on that bridge, the host at 192.0.2.1N. All of it is removed again.
class Network {
  public:
    Network() {
        removeLeftoverNamespaces();
        prefix_ = std::string(kPrefix) + std::to_string(getpid()) + "-";
        try {
            add(balancer());
            must({"-n", balancer(), "link", "set", "lo", "up"});
            must({"-n", balancer(), "link", "add", "br0", "type", "bridge"});
            must({"-n", balancer(), "addr", "add", "192.0.2.1/24", "dev", "br0"});
            must({"-n", balancer(), "link", "set", "br0", "up"});
            for (int i = 1; i <= kHosts; ++i) {
                add(host(i));
                must({"-n", host(i), "link", "set", "lo", "up"});
                must({"-n", balancer(), "link", "add", link(i), "type", "veth", "peer", "name",
                      "eth0", "netns", host(i)});
                must({"-n", balancer(), "link", "set", link(i), "master", "br0", "up"});
                must({"-n", host(i), "addr", "add", address(i) + "/24", "dev", "eth0"});
                must({"-n", host(i), "link", "set", "eth0", "up"});
            }
        } catch (...) {
            removeAll();
            throw;
        }
    }
    ~Network() { removeAll(); }
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    std::string balancer() const { return prefix_ + "lb"; }
    std::string host(int i) const { return prefix_ + "h" + std::to_string(i); }
    static std::string address(int i) { return "192.0.2.1" + std::to_string(i); }
    // The host's link as the host sees it.
    void setLink(int i, bool up) {
        must({"-n", host(i), "link", "set", "eth0", up ? "up" : "down"});
    }

  private:
    static std::string link(int i) { return "vh" + std::to_string(i); }
    void add(const std::string& name) {
        must({"netns", "add", name});
        names_.push_back(name);
    }
    static void must(const std::vector<std::string>& arguments) {
        const RunResult r = ip(arguments);
        if (r.status != 0) throw std::runtime_error("ip failed: " + r.output);
    }
    void removeAll() {
        for (const std::string& name : names_) ip({"netns", "del", name});
        names_.clear();
    }

    std::string prefix_;
    std::vector<std::string> names_;
};

// HAProxy with the shipped configuration, in the balancer's namespace: the players' port on its
// loopback, the test's hosts as the servers, its log and its state changes on standard error.
class Balancer {
  public:
    Balancer(const Network& network, const std::string& directory)
        : log_(directory + "/haproxy.log") {
        std::istringstream shipped(
            readFile(std::string(SOURCE_DIRECTORY) + "/hosting/haproxy/streetfox.cfg"));
        std::string config;
        bool serversWritten = false;
        for (std::string line; std::getline(shipped, line);) {
            const std::string trimmed =
                line.substr(std::min(line.size(), line.find_first_not_of(' ')));
            if (trimmed.rfind("log /dev/log", 0) == 0) {
                line = "    log stderr format short local0";
            } else if (trimmed.rfind("maxconn ", 0) == 0) {
                line = "    maxconn 1000";  // within the descriptors a test may have
            } else if (trimmed.rfind("bind ", 0) == 0) {
                line = "    bind 127.0.0.1:" + std::to_string(kBalancerPort);
            } else if (trimmed.rfind("server ", 0) == 0) {
                if (serversWritten) continue;
                line.clear();
                for (int i = 1; i <= kHosts; ++i)
                    line +=
                        "    server host" + std::to_string(i) + " " + Network::address(i) + ":22\n";
                serversWritten = true;
            }
            config += line + "\n";
        }
        if (!serversWritten) throw std::runtime_error("the configuration names no server");
        const std::string path = directory + "/haproxy.cfg";
        std::ofstream(path) << config;
        const int space = open(("/run/netns/" + network.balancer()).c_str(), O_RDONLY | O_CLOEXEC);
        const int logFile = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        pid_ = fork();
        if (pid_ == 0) {
            if (setns(space, CLONE_NEWNET) != 0) _exit(126);
            dup2(logFile, 1);
            dup2(logFile, 2);
            execl(kHaproxy, kHaproxy, "-db", "-f", path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(space);
        close(logFile);
    }
    ~Balancer() {
        kill(pid_, SIGTERM);
        int status = 0;
        if (!testing_support::waitUntil(5,
                                        [&] { return waitpid(pid_, &status, WNOHANG) == pid_; })) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    Balancer(const Balancer&) = delete;
    Balancer& operator=(const Balancer&) = delete;

    std::string log() const { return readFile(log_); }
    // How often HAProxy has said that host i is UP (or DOWN).
    int changes(int i, const char* state) const {
        const std::string text = log();
        const std::string needle = "streetfox_hosts/host" + std::to_string(i) + " is " + state;
        int n = 0;
        for (std::size_t at = text.find(needle); at != std::string::npos;
             at = text.find(needle, at + 1))
            ++n;
        return n;
    }

  private:
    std::string log_;
    pid_t pid_ = -1;
};

// Whether an ssh server answers with its version line on HAProxy's port, from inside the
// balancer's namespace.
bool sshAnswers(const std::string& network) {
    bool answered = false;
    std::thread probe([&] {
        const int space = open(("/run/netns/" + network).c_str(), O_RDONLY | O_CLOEXEC);
        if (space < 0 || setns(space, CLONE_NEWNET) != 0) return;
        close(space);
        const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(kBalancerPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            pollfd fd{s, POLLIN, 0};
            char buffer[4] = {};
            answered = poll(&fd, 1, 2000) == 1 && read(s, buffer, 4) == 4 &&
                       std::string_view(buffer, 4) == "SSH-";
        }
        close(s);
    });
    probe.join();
    return answered;
}

class LoadBalancer : public testing::Test {
  protected:
    void SetUp() override {
        const std::string why = SshHost::unavailable();
        if (!why.empty()) GTEST_SKIP() << why;
        if (access(kHaproxy, X_OK) != 0)
            GTEST_SKIP() << "no HAProxy (scripts/setup test installs it)";
        if (ip({"netns", "list"}).status != 0) GTEST_SKIP() << "no ip netns (iproute2)";
    }
};

// A player's ssh client, run in the balancer's namespace and connecting to HAProxy there, which
// trusts the hosts' one host key under the balancer's name.
std::unique_ptr<PtySession> player(SshHost& host, const Network& network) {
    const std::string knownHosts = host.directory() + "/balancer_known_hosts";
    std::ofstream(knownHosts) << "[127.0.0.1]:" << kBalancerPort << " "
                              << readFile(host.directory() + "/host_key.pub");
    std::string script = "#!/bin/sh\nexec nsenter --net=/run/netns/" + network.balancer();
    for (const std::string& a :
         host.clientArguments({"-tt", "-o", "Port=" + std::to_string(kBalancerPort), "-o",
                               "UserKnownHostsFile=" + knownHosts}))
        script += " " + shellQuoted(a);
    static int count = 0;
    const std::string path = host.directory() + "/player-" + std::to_string(count++);
    std::ofstream(path) << script << "\n";
    std::filesystem::permissions(path, std::filesystem::perms(0755));
    return std::make_unique<PtySession>(path);
}

TEST_F(LoadBalancer, AHostGoesDownAndComesBack) {
    SshHostOptions options;
    options.setupArguments = {"--sessions-per-address", "0"};  // every player comes from HAProxy
    options.configEdits = {{"ClientAliveInterval 15", "ClientAliveInterval 1"},
                           {"ClientAliveCountMax 4", "ClientAliveCountMax 3"}};
    SshHost host(options);
    Network network;
    std::map<int, pid_t> servers;
    for (int i = 1; i <= kHosts; ++i)
        servers[i] = host.startServer(network.host(i), Network::address(i), 22);
    Balancer balancer(network, host.directory());
    ASSERT_TRUE(testing_support::waitUntil(15, [&] { return sshAnswers(network.balancer()); }))
        << balancer.log();

    // Which host a session's game runs on: the sshd listener above it.
    std::set<pid_t> known;
    const auto newGame = [&]() -> pid_t {
        pid_t found = 0;
        testing_support::waitUntil(10, [&] {
            for (const pid_t pid : host.accountProcesses())
                if (SshHost::commandOf(pid) == "streetfox" && !known.count(pid)) found = pid;
            return found != 0;
        });
        known.insert(found);
        return found;
    };
    const auto hostOf = [&](pid_t game) {
        for (pid_t up = game; up > 1;) {
            std::istringstream stat(readFile("/proc/" + std::to_string(up) + "/stat"));
            std::string text = stat.str();
            const std::size_t close = text.rfind(')');
            if (close == std::string::npos) return 0;
            char state = 0;
            long parent = 0;
            std::sscanf(text.c_str() + close + 1, " %c %ld", &state, &parent);
            up = static_cast<pid_t>(parent);
            for (const auto& [i, listener] : servers)
                if (up == listener) return i;
        }
        return 0;
    };
    struct Player {
        std::unique_ptr<PtySession> client;
        pid_t game = 0;
        int host = 0;
    };
    const auto login = [&] {
        Player p;
        p.client = player(host, network);
        if (!p.client->waitForText(kNameQuestion, 20)) return p;
        p.game = newGame();
        p.host = hostOf(p.game);
        return p;
    };

    // Six players, two on each host (each new one goes to the host with the fewest).
    std::vector<Player> players;
    std::map<int, int> perHost;
    for (int n = 0; n < 2 * kHosts; ++n) {
        players.push_back(login());
        ASSERT_NE(players.back().host, 0)
            << players.back().client->mirror().text() << balancer.log();
        ++perHost[players.back().host];
    }
    for (int i = 1; i <= kHosts; ++i) EXPECT_EQ(perHost[i], 2) << "host " << i;

    // Host 2 goes down: its sshd is killed, then its link. When HAProxy takes it out is timed
    // beside the rest.
    const auto down = Clock::now();
    std::atomic<double> noticed{-1};
    std::jthread watch([&] {
        if (testing_support::waitUntil(30, [&] { return balancer.changes(2, "DOWN") >= 1; }))
            noticed = secondsSince(down);
    });
    host.killServer(servers[2]);
    network.setLink(2, false);
    for (Player& p : players) {
        if (p.host != 2) continue;
        const auto status = p.client->waitExit(10);
        ASSERT_TRUE(status.has_value()) << "a player of host 2 still connected";
        EXPECT_EQ(WEXITSTATUS(*status), 255);
        EXPECT_TRUE(testing_support::waitUntil(10, [&] { return kill(p.game, 0) != 0; }))
            << "the game of a player of host 2 goes on";
    }
    // New logins get in at once, on the others.
    double slowestLogin = 0;
    for (int n = 0; n < 3; ++n) {
        const auto begun = Clock::now();
        Player p = login();
        ASSERT_NE(p.host, 0) << p.client->mirror().text() << balancer.log();
        EXPECT_NE(p.host, 2);
        slowestLogin = std::max(slowestLogin, secondsSince(begun));
        players.push_back(std::move(p));
    }
    EXPECT_LT(slowestLogin, kCheckSeconds);
    watch.join();
    EXPECT_GT(noticed, 0);
    EXPECT_LT(noticed, kCheckSeconds) << "HAProxy took " << noticed << " s to take host 2 out\n"
                                      << balancer.log();

    // The players of the other hosts play on.
    for (Player& p : players) {
        if (p.host == 2) continue;
        p.client->send("Testi\r");
    }
    for (Player& p : players) {
        if (p.host == 2) continue;
        EXPECT_TRUE(p.client->waitForText("Tervetuloa pelaamaan Streetfoxia, Testi!", 30))
            << "host " << p.host << ": " << p.client->mirror().text();
    }

    // Host 2 returns: HAProxy takes it back, and the next login goes there (it has the fewest).
    network.setLink(2, true);
    servers[2] = host.startServer(network.host(2), Network::address(2), 22);
    const auto back = Clock::now();
    ASSERT_TRUE(testing_support::waitUntil(2 * kCheckSeconds, [&] {
        return balancer.changes(2, "UP") >= 1;
    })) << balancer.log();
    const double takenBack = secondsSince(back);
    EXPECT_LT(takenBack, kCheckSeconds);
    Player returned = login();
    EXPECT_EQ(returned.host, 2) << returned.client->mirror().text() << balancer.log();
    std::printf(
        "host 2 taken out %.1f s after it went down, logins meanwhile in %.1f s at most, "
        "taken back %.1f s after it returned\n",
        noticed.load(), slowestLogin, takenBack);
}

}  // namespace
