// The game hosted over ssh as scripts/host-ssh sets it up, on a real OpenSSH server of the
// test's own: a whole game through ssh -tt, every way out of the game a client may try, the
// client's character set, the dropped connection, the hang-up, the idle limit and the limits of
// the session's processes; and the setup's refusal of a game the account cannot run.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/landmarks.h"
#include "support/pty_session.h"
#include "support/ssh_host.h"
#include "support/terminal_state.h"
#include "support/winning_road.h"

namespace {

using testing_support::kNameQuestion;
using testing_support::kNameQuestionInLatin1;
using testing_support::PtySession;
using testing_support::RoadEnd;
using testing_support::RunResult;
using testing_support::SshHost;
using testing_support::SshHostOptions;
using testing_support::welcome;

constexpr const char* kRefusal =
    "Streetfox needs a terminal: connect with ssh and no command (or ssh -t).\n";

// The drop-in's times, short enough for a test: 2 s to log in, a connection with no session
// closed after 2 s, a dead one after 3 unanswered checks 1 s apart.
SshHostOptions quickLimits() {
    SshHostOptions options;
    options.configEdits = {{"LoginGraceTime 30", "LoginGraceTime 2"},
                           {"ClientAliveInterval 15", "ClientAliveInterval 1"},
                           {"ClientAliveCountMax 4", "ClientAliveCountMax 3"},
                           {"UnusedConnectionTimeout 30s", "UnusedConnectionTimeout 2s"}};
    return options;
}

class SshHosting : public testing::Test {
  protected:
    void SetUp() override {
        const std::string why = SshHost::unavailable();
        if (!why.empty()) GTEST_SKIP() << why;
    }

    // The host, made on first use with the given options.
    SshHost& host(const SshHostOptions& options = quickLimits()) {
        if (!host_) host_ = std::make_unique<SshHost>(options);
        return *host_;
    }

    // A session of the ssh client on a pseudo-terminal of its own, as a player's terminal.
    std::unique_ptr<PtySession> connect(const std::vector<std::string>& options = {"-tt"},
                                        const std::vector<std::string>& environment = {}) {
        return std::make_unique<PtySession>(host().clientScript(options), environment);
    }

    // The account's game process, once it runs.
    pid_t gameProcess() {
        pid_t found = 0;
        testing_support::waitUntil(10, [&] {
            for (const pid_t pid : host().accountProcesses())
                if (SshHost::commandOf(pid) == "streetfox") found = pid;
            return found != 0;
        });
        return found;
    }

    std::unique_ptr<SshHost> host_;
};

TEST_F(SshHosting, AWholeGameToTheVictoryThroughSshTT) {
    for (int attempt = 1;; ++attempt) {
        ASSERT_LE(attempt, 12) << "the robbery failed twelve times running";
        auto game = connect();
        std::string where;
        const RoadEnd end = testing_support::playWinningRoad(*game, where);
        if (end == RoadEnd::RobberyFailed) continue;
        ASSERT_EQ(end, RoadEnd::Won) << "waiting for " << where << "\n" << host().log();
        const auto status = game->waitExit(5);
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 0) << "the game's exit status, passed on by ssh";
        EXPECT_EQ(game->mirror().cell(1, 1).background, 4);
        EXPECT_EQ(game->mirror().cell(25, 80).background, 4) << "red to the edges";
        EXPECT_EQ(game->mirror().cell(1, 1).foreground, 15);
        EXPECT_EQ(game->mirror().rowText(12), "") << "no closing lines after the victory";
        EXPECT_TRUE(testing_support::terminalRestored(*game));
        EXPECT_TRUE(host().waitNoProcesses(10));
        return;
    }
}

// Without a terminal (a command, -T, a subsystem) the client gets one line and nothing runs.
TEST_F(SshHosting, WithoutATerminalOneLineAndNothingRuns) {
    const std::string marker = host().directory() + "/ran";
    // Each with the client's options, the command it asks for and what it gets: sshd keeps a
    // subsystem's standard error to itself, so sftp's gets nothing.
    const struct {
        std::vector<std::string> options, command;
        std::string output;
    } attempts[] = {
        {{"-T"}, {}, kRefusal},
        {{}, {"touch " + marker}, kRefusal},
        {{"-T"}, {"/bin/sh", "-c", "'touch " + marker + "'"}, kRefusal},
        {{"-s"}, {"sftp"}, ""},
    };
    for (const auto& [options, command, output] : attempts) {
        const RunResult r = SshHost::run(host().clientArguments(options, command), "", 20);
        EXPECT_EQ(r.status, 1) << command.size() << ": " << r.output;
        EXPECT_EQ(r.output, output) << command.size();
    }
    EXPECT_FALSE(std::ifstream(marker).good()) << "a command ran";
    EXPECT_TRUE(host().waitNoProcesses(10));
}

// sftp and scp (both its protocols) reach the login, not a file server.
TEST_F(SshHosting, SftpAndScpAreRefused) {
    const std::string source = host().directory() + "/source";
    std::ofstream(source) << "data\n";
    const std::string target = host().directory() + "/uploaded";
    std::vector<std::string> common = host().clientArguments({});
    common.erase(common.begin());  // "ssh"
    common.pop_back();             // the destination
    const std::string destination = host().account() + "@127.0.0.1";
    std::vector<std::vector<std::string>> commands;
    std::vector<std::string> sftp = {"sftp", "-b", "-"};
    sftp.insert(sftp.end(), common.begin(), common.end());
    sftp.push_back(destination);
    commands.push_back(sftp);
    for (const char* protocol : {"-s", "-O"}) {
        std::vector<std::string> scp = {"scp", protocol};
        scp.insert(scp.end(), common.begin(), common.end());
        scp.push_back(source);
        scp.push_back(destination + ":" + target);
        commands.push_back(scp);
        scp[scp.size() - 2] = destination + ":/etc/hostname";
        scp.back() = target;
        commands.push_back(scp);
    }
    for (const auto& command : commands) {
        const RunResult r = SshHost::run(command, "put " + source + " " + target + "\nls /\n", 20);
        EXPECT_NE(r.status, 0) << command[0] << " " << command[1] << ": " << r.output;
        EXPECT_EQ(r.output.find("bin"), std::string::npos) << r.output;
    }
    EXPECT_FALSE(std::ifstream(target).good()) << "a file was copied";
    EXPECT_TRUE(host().waitNoProcesses(10));
}

// A command asked for with a terminal plays the game instead, and the game's environment is the
// login's: the client's COMSPEC, LD_PRELOAD or a locale given as a path never reach it.
TEST_F(SshHosting, ACommandOrTheClientsEnvironmentChangeNothing) {
    const std::string marker = host().directory() + "/ran";
    const std::string evil = host().directory() + "/evil";
    std::ofstream(evil) << "#!/bin/sh\ntouch " << marker << "\n";
    std::filesystem::permissions(evil, std::filesystem::perms(0755));
    const std::vector<std::string> options = {
        "-tt", "-o",
        "SetEnv=COMSPEC=" + evil + " BASH_ENV=" + evil + " LC_ALL=/tmp STREETFOX_LANGUAGE=en", "-o",
        "SendEnv=LD_PRELOAD LANG ENV"};
    auto game = std::make_unique<PtySession>(
        host().clientScript(options, {"touch", marker}),
        std::vector<std::string>{"LD_PRELOAD=" + host().directory() + "/missing.so", "LANG=C.UTF-8",
                                 "ENV=" + evil});
    // The language the client sent reaches the game.
    ASSERT_TRUE(game->waitForText("Tell me your name", 20))
        << game->mirror().text() << host().log();
    const pid_t pid = gameProcess();
    ASSERT_NE(pid, 0);
    std::vector<std::string> environment = SshHost::environmentOf(pid);
    std::sort(environment.begin(), environment.end());
    EXPECT_EQ(environment,
              (std::vector<std::string>{"LANG=C.UTF-8", "PATH=/usr/bin:/bin",
                                        "STREETFOX_LANGUAGE=en", "TERM=xterm-256color"}));
    // The intro runs through /bin/sh, not the client's COMSPEC.
    game->send("Testi\r");
    ASSERT_TRUE(game->waitFor(
        [&](const auto&) { return game->output().find("\x1b[?1049h") != std::string::npos; }, 10));
    ASSERT_TRUE(game->waitForText("Welcome to Streetfox, Testi!", 20)) << game->mirror().text();
    EXPECT_FALSE(std::ifstream(marker).good()) << "the client's command or program ran";
}

// A client whose character set is given in LC_CTYPE alone (LANG and LC_ALL unset) gets the
// game in that set: the question in Latin-1, a name typed in Latin-1 read as that name.
TEST_F(SshHosting, ACharacterSetGivenInLcCtypeAloneIsTheGames) {
    const locale_t latin1 = newlocale(LC_CTYPE_MASK, "fi_FI.ISO-8859-1", nullptr);
    ASSERT_NE(latin1, nullptr) << "scripts/setup test generates the locale";
    freelocale(latin1);
    auto game = connect({"-tt", "-o", "SetEnv=LC_CTYPE=fi_FI.ISO-8859-1"});
    const auto wrote = [&game](const std::string& bytes) {
        return game->waitFor(
            [&](const auto&) { return game->output().find(bytes) != std::string::npos; }, 20);
    };
    ASSERT_TRUE(wrote(kNameQuestionInLatin1)) << game->output() << host().log();
    game->send("P\xe4iv\xe4\r");
    ASSERT_TRUE(wrote(welcome("P\xe4iv\xe4"))) << game->output();
    game->waitQuiet();
    game->send("3\r");
    const auto status = game->waitExit(10);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(game->output().find("\xc3\xa4"), std::string::npos) << "UTF-8 written";
}

// A game the account cannot run (in a directory only root may enter) is refused with a line
// that says so, before sshd is given the account; every login would fail otherwise.
TEST_F(SshHosting, TheSetupRefusesAGameTheAccountCannotRun) {
    SshHostOptions options;
    options.gameOutOfReach = true;
    try {
        host(options);
        ADD_FAILURE() << "host-ssh set up an account that cannot run the game";
    } catch (const std::runtime_error& failed) {
        const std::string said = failed.what();
        EXPECT_NE(said.find("host-ssh: the account "), std::string::npos) << said;
        EXPECT_NE(said.find(" cannot run "), std::string::npos) << said;
        EXPECT_EQ(said.find("players connect with"), std::string::npos) << said;
    }
}

// A TCP listener of the test's own that no forwarding may reach.
class Target {
  public:
    Target() {
        socket_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(socket_, 8);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~Target() { close(socket_); }
    int port() const { return port_; }
    bool reached() const {
        pollfd fd{socket_, POLLIN, 0};
        return poll(&fd, 1, 0) == 1;
    }

  private:
    int socket_ = -1;
    int port_ = 0;
};

// Connects to a local port, sends `bytes`, and gives what comes back before the end.
std::optional<std::string> talkTo(int port, const std::string& bytes, double seconds = 5) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(s);
        return std::nullopt;
    }
    if (write(s, bytes.data(), bytes.size()) < 0) {
    }
    std::string answer;
    pollfd fd{s, POLLIN, 0};
    char buffer[256];
    ssize_t n = 0;
    while (poll(&fd, 1, static_cast<int>(seconds * 1000)) == 1 &&
           (n = read(s, buffer, sizeof buffer)) > 0)
        answer.append(buffer, static_cast<std::size_t>(n));
    close(s);
    return answer;
}

TEST_F(SshHosting, NoForwardingOfAnyKind) {
    host(SshHostOptions{});  // its real times: -N stays connected long enough to try
    Target target;
    const std::string to = "127.0.0.1:" + std::to_string(target.port());
    // -W and -R fail at once.
    const RunResult stdio = SshHost::run(host().clientArguments({"-W", to}), "", 20);
    EXPECT_EQ(stdio.status, 255) << stdio.output;
    EXPECT_NE(stdio.output.find("stdio forwarding failed"), std::string::npos) << stdio.output;
    const RunResult remote = SshHost::run(
        host().clientArguments({"-N", "-o", "ExitOnForwardFailure=yes", "-R", "0:" + to}), "", 20);
    EXPECT_EQ(remote.status, 255) << remote.output;
    EXPECT_NE(remote.output.find("remote port forwarding failed"), std::string::npos)
        << remote.output;
    // -L and -D listen on the client's side; what connects there is refused by the server.
    for (const bool dynamic : {false, true}) {
        const int local = Target().port();  // free a moment ago
        const std::string forward =
            dynamic ? std::to_string(local) : std::to_string(local) + ":" + to;
        std::string request;
        if (dynamic) {  // SOCKS 4: connect to the target
            request = std::string("\x04\x01", 2) + char(target.port() >> 8) +
                      char(target.port() & 0xff) + std::string("\x7f\x00\x00\x01\x00", 5);
        }
        PtySession client(
            host().clientScript({"-N", "-o", "LogLevel=INFO", dynamic ? "-D" : "-L", forward}));
        std::optional<std::string> answer;
        ASSERT_TRUE(testing_support::waitUntil(10,
                                               [&] {
                                                   answer = talkTo(local, request);
                                                   return answer.has_value();
                                               }))
            << (dynamic ? "-D" : "-L") << " never listened";
        EXPECT_EQ(answer->find("\x5a"), std::string::npos) << "SOCKS granted";
        ASSERT_TRUE(client.waitForText("administratively prohibited", 10))
            << client.mirror().text();
    }
    EXPECT_FALSE(target.reached()) << "a forwarding reached the target";
    // Agent, X11, tunnels, Unix sockets and rc files, as the server takes the drop-in.
    const std::string settings = host().effectiveSettings();
    for (const char* line :
         {"disableforwarding yes", "allowtcpforwarding no", "allowstreamlocalforwarding no",
          "allowagentforwarding no", "x11forwarding no", "permittunnel no", "permitopen none",
          "permitlisten none", "permituserrc no", "permituserenvironment no", "maxsessions 1"})
        EXPECT_NE(settings.find(std::string("\n") + line + "\n"), std::string::npos) << line;
}

// Holding a connection open without playing ends as soon as a login that never finishes.
TEST_F(SshHosting, AConnectionWithoutASessionIsClosed) {
    const RunResult held = SshHost::run(host().clientArguments({"-N"}), "", 30);
    EXPECT_EQ(held.status, 255) << held.output;
    EXPECT_GE(held.seconds, 1.5);
    EXPECT_LT(held.seconds, 15);
    // A connection that never logs in (nothing but the version line) is dropped after the grace.
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::string> banner = talkTo(host().port(), "SSH-2.0-test\r\n", 20);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->rfind("SSH-2.0-", 0), 0u);
    EXPECT_GE(seconds, 1.5);
    EXPECT_LT(seconds, 15);
}

// The configuration as installed, with its real times: the server's own limits and the
// account's.
TEST_F(SshHosting, TheInstalledConfiguration) {
    const std::string settings = host(SshHostOptions{}).effectiveSettings();
    for (const std::string& line :
         {std::string("forcecommand ") + host().directory() + "/lib/" + host().account() + "-login",
          std::string("maxstartups 20:30:100"), std::string("logingracetime 30"),
          std::string("clientaliveinterval 15"), std::string("clientalivecountmax 4"),
          std::string("unusedconnectiontimeout 30"), std::string("acceptenv LANG"),
          std::string("acceptenv LC_*"), std::string("acceptenv STREETFOX_LANGUAGE"),
          std::string("permitemptypasswords yes"), std::string("passwordauthentication yes"),
          std::string("kbdinteractiveauthentication no")})
        EXPECT_NE(settings.find("\n" + line + "\n"), std::string::npos) << line;
    EXPECT_EQ(settings.find("\nacceptenv LC_*\nacceptenv ENV"), std::string::npos);
    const std::string login = [&] {
        std::ifstream in(host().directory() + "/lib/" + host().account() + "-login");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    EXPECT_NE(login.find("idle_seconds=1800\n"), std::string::npos);
    EXPECT_NE(login.find("game=" + host().directory() + "/streetfox\n"), std::string::npos);
}

TEST_F(SshHosting, KeysOnlyLetsInTheKeyAndNothingElse) {
    SshHostOptions options = quickLimits();
    options.keysOnly = true;
    SshHost& keys = host(options);
    const RunResult without = SshHost::run(keys.clientArguments({"-T"}), "", 20);
    EXPECT_EQ(without.status, 255) << without.output;
    EXPECT_NE(without.output.find("Permission denied (publickey)"), std::string::npos)
        << without.output;
    const RunResult with =
        SshHost::run(keys.clientArguments({"-T", "-i", keys.clientKey()}), "", 20);
    EXPECT_EQ(with.status, 1) << with.output;
    EXPECT_EQ(with.output, kRefusal);
    auto game = connect({"-tt", "-i", keys.clientKey()});
    EXPECT_TRUE(game->waitForText(kNameQuestion, 20)) << game->mirror().text() << keys.log();
}

// The empty password of an open account goes through PAM's Unix module on Debian's sshd.
TEST_F(SshHosting, AnOpenAccountThroughDebiansPam) {
    SshHostOptions options = quickLimits();
    options.pam = true;
    host(options);
    const RunResult r = SshHost::run(host().clientArguments({"-T"}), "", 20);
    EXPECT_EQ(r.status, 1) << r.output << host().log();
    EXPECT_EQ(r.output, kRefusal);
    auto game = connect();
    EXPECT_TRUE(game->waitForText(kNameQuestion, 20)) << game->mirror().text() << host().log();
}

// A connection that ends mid-game leaves nothing of the account behind, and the next one plays
// at once: the client killed, the terminal closed while the intro runs, the network gone (the
// client stopped, so that only the server's checks notice).
TEST_F(SshHosting, ADroppedConnectionLeavesNoProcessAndTheNextOnePlays) {
    enum class Drop { ClientKilled, HangUpInTheIntro, NetworkGone };
    for (const Drop drop : {Drop::ClientKilled, Drop::HangUpInTheIntro, Drop::NetworkGone}) {
        SCOPED_TRACE(static_cast<int>(drop));
        auto game = connect();
        ASSERT_TRUE(game->waitForText(kNameQuestion, 20)) << game->mirror().text() << host().log();
        if (drop == Drop::ClientKilled) {
            kill(game->pid(), SIGKILL);
        } else if (drop == Drop::HangUpInTheIntro) {
            game->send("Testi\r");
            ASSERT_TRUE(testing_support::waitUntil(10, [&] {
                game->waitQuiet(10);
                for (const pid_t pid : host().accountProcesses())
                    if (SshHost::commandOf(pid) == "pixel.exe") return true;
                return false;
            }));
            game->hangUp();
        } else {
            kill(game->pid(), SIGSTOP);
        }
        EXPECT_TRUE(host().waitNoProcesses(15)) << host().accountProcesses().size() << " left";
        if (drop == Drop::NetworkGone) kill(game->pid(), SIGCONT);
        game.reset();
        auto next = connect();
        EXPECT_TRUE(next->waitForText(kNameQuestion, 20)) << next->mirror().text();
    }
}

// The kernel keeps the terminal's time of last reading to within 8 seconds, so a test can shorten
// the idle limit but not check that a key typed a second ago postpones it.
TEST_F(SshHosting, AnIdleSessionEnds) {
    SshHostOptions options = quickLimits();
    options.loginEdits = {{"idle_seconds=1800", "idle_seconds=3"}};
    host(options);
    auto game = connect();
    ASSERT_TRUE(game->waitForText(kNameQuestion, 20)) << game->mirror().text() << host().log();
    const auto status = game->waitExit(20);
    ASSERT_TRUE(status.has_value()) << "still open after the idle limit";
    EXPECT_TRUE(game->waitForText("minutes without a key.", 1)) << game->mirror().text();
    EXPECT_TRUE(host().waitNoProcesses(10));
}

// The game's limits, as the kernel holds them; a process limit that the intro's job fits under
// exactly (the session's own: the game, the intro's shell and pixel.exe), and one less, which
// leaves no room for pixel.exe.
TEST_F(SshHosting, TheSessionsLimits) {
    for (const int processes : {3, 2}) {
        SCOPED_TRACE(processes);
        SshHostOptions options = quickLimits();
        options.loginEdits.push_back({"processes=8", "processes=" + std::to_string(processes)});
        host_ = std::make_unique<SshHost>(options);
        auto game = connect();
        ASSERT_TRUE(game->waitForText(kNameQuestion, 20)) << game->mirror().text() << host().log();
        const pid_t pid = gameProcess();
        ASSERT_NE(pid, 0);
        std::ifstream in("/proc/" + std::to_string(pid) + "/limits");
        std::ostringstream limits;
        limits << in.rdbuf();
        const auto limit = [&](const std::string& name) {
            const std::string text = limits.str();
            const std::size_t at = text.find(name);
            if (at == std::string::npos) return std::string();
            std::istringstream row(text.substr(at + name.size(), 60));
            std::string soft, hard;
            row >> soft >> hard;
            return soft + " " + hard;
        };
        EXPECT_EQ(limit("Max cpu time"), "60 65");
        EXPECT_EQ(limit("Max address space"), "268435456 268435456");
        EXPECT_EQ(limit("Max core file size"), "0 0");
        EXPECT_EQ(limit("Max processes"),
                  std::to_string(processes) + " " + std::to_string(processes));
        game->send("Testi\r");
        // Without room for pixel.exe its shell cannot start it, and the game goes on without.
        EXPECT_TRUE(game->waitForText(welcome("Testi"), 20)) << game->mirror().text();
        EXPECT_EQ(game->output().find("\x1b[?1049h") != std::string::npos, processes == 3)
            << "the intro's screen";
        game.reset();
        EXPECT_TRUE(host().waitNoProcesses(15));
    }
}

}  // namespace

namespace {

// A TCP connection to the host's port from a loopback address of its own, which sends the
// version line and then nothing, as a flood of half-open connections does.
int halfOpen(const char* from, int port) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(s, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(s);
        return -1;
    }
    constexpr std::string_view kVersion = "SSH-2.0-flood\r\n";
    if (write(s, kVersion.data(), kVersion.size()) < 0) {
    }
    return s;
}

// What came on a half-open connection so far: nothing yet, the server's version line (it waits
// for the rest of the login) or its end (the server refused it).
enum class Answer { Nothing, Banner, Closed };
Answer answerOf(int s) {
    pollfd fd{s, POLLIN, 0};
    if (poll(&fd, 1, 0) != 1) return Answer::Nothing;
    // A refused one gets "Exceeded MaxStartups" before its end.
    char buffer[4] = {};
    const ssize_t n = recv(s, buffer, sizeof buffer, MSG_PEEK);
    return n == 4 && std::string_view(buffer, 4) == "SSH-" ? Answer::Banner : Answer::Closed;
}

}  // namespace

// A hundred half-open connections from one address hold at most 10 of the server's slots for
// logging in, and a player from another address gets in at once, well within the grace time of
// 30 seconds for which the flood would otherwise hold every slot.
TEST_F(SshHosting, AFloodFromOneAddressLocksNoOtherPlayerOut) {
    host(SshHostOptions{});
    std::vector<int> flood;
    for (int i = 0; i < 100; ++i) flood.push_back(halfOpen("127.0.0.2", host().port()));
    ASSERT_EQ(std::count(flood.begin(), flood.end(), -1), 0);
    int held = 0;
    ASSERT_TRUE(testing_support::waitUntil(15, [&] {
        held = 0;
        for (const int s : flood) {
            const Answer a = answerOf(s);
            if (a == Answer::Nothing) return false;
            held += a == Answer::Banner ? 1 : 0;
        }
        return true;
    })) << "the server neither answered nor refused every connection";
    EXPECT_LE(held, 10);
    EXPECT_GE(held, 1);
    const auto begun = std::chrono::steady_clock::now();
    auto player = connect({"-tt", "-b", "127.0.0.3"});
    EXPECT_TRUE(player->waitForText(kNameQuestion, 15)) << player->mirror().text() << host().log();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count(), 15);
    for (const int s : flood) close(s);
}

// The host's sessions are counted, all of them and those of each address, and a player past
// either gets one line in the language the client names and the status "try again later",
// without a game; the session of one who leaves is free again at once.
TEST_F(SshHosting, AFullHostSaysSoInThePlayersLanguage) {
    SshHostOptions options = quickLimits();
    options.setupArguments = {"--sessions", "2", "--sessions-per-address", "1"};
    host(options);
    const auto from = [](const char* address, std::vector<std::string> more = {}) {
        std::vector<std::string> client = {"-tt", "-b", address};
        std::string variables;  // in one option: ssh takes an option's first value
        for (const std::string& variable : more) variables += " " + variable;
        if (!variables.empty())
            client.insert(client.end(), {"-o", "SetEnv=" + variables.substr(1)});
        return client;
    };
    const auto games = [&] {
        int n = 0;
        for (const pid_t pid : host().accountProcesses())
            n += SshHost::commandOf(pid) == "streetfox" ? 1 : 0;
        return n;
    };
    const std::string english = "Streetfox is full: try again later.";
    const std::string finnish = "Streetfox on täynnä: yritä myöhemmin uudelleen.";
    const struct {
        bool secondAddressIn;  // the host's second session taken, by another address
        const char* address;
        std::vector<std::string> environment;
        std::string line;
        std::string bytes;  // the line as the terminal gets it, where that is not UTF-8
    } refused[] = {
        {false, "127.0.0.2", {"STREETFOX_LANGUAGE=en"}, english, ""},
        {false, "127.0.0.2", {"LANG=fi_FI.UTF-8"}, finnish, ""},
        {true, "127.0.0.4", {"LANG=en_GB.UTF-8", "STREETFOX_LANGUAGE=fi"}, finnish, ""},
        {true, "127.0.0.4", {"LC_MESSAGES=en_GB.UTF-8"}, english, ""},
        {true, "127.0.0.4", {"LANG=C.UTF-8"}, finnish, ""},
        {true, "127.0.0.4", {"LC_ALL=fi_FI.ISO-8859-1"}, "", "Streetfox on t\xe4ynn\xe4: yrit\xe4"},
    };
    auto first = connect(from("127.0.0.2"));
    ASSERT_TRUE(first->waitForText(kNameQuestion, 20)) << first->mirror().text() << host().log();
    std::unique_ptr<PtySession> second;
    for (const auto& r : refused) {
        SCOPED_TRACE(r.address + (" " + r.environment[0]));
        if (r.secondAddressIn && !second) {
            second = connect(from("127.0.0.3"));
            ASSERT_TRUE(second->waitForText(kNameQuestion, 20)) << second->mirror().text();
        }
        auto player = connect(from(r.address, r.environment));
        const auto status = player->waitExit(20);
        ASSERT_TRUE(status.has_value()) << player->mirror().text();
        EXPECT_EQ(WEXITSTATUS(*status), 75) << player->mirror().text();
        if (!r.line.empty()) {
            EXPECT_TRUE(player->waitForText(r.line, 1)) << player->mirror().text();
        } else {
            EXPECT_NE(player->output().find(r.bytes), std::string::npos) << player->output();
        }
        EXPECT_EQ(player->mirror().rowText(2), "") << "one line alone";
        EXPECT_EQ(games(), second ? 2 : 1);
    }
    // The first player leaves: their address and the host have room again.
    first.reset();
    ASSERT_TRUE(testing_support::waitUntil(15, [&] { return games() == 1; }));
    auto next = connect(from("127.0.0.2"));
    EXPECT_TRUE(next->waitForText(kNameQuestion, 20)) << next->mirror().text();
}

// The client's values are tested byte by byte, in no locale: in an 8-bit locale of the host's,
// [A-Za-z] of a shell would match é, and a fullwidth letter is no ASCII letter either. A locale
// that names a path reaches neither the game nor, as a shell's warning, the player's screen.
TEST_F(SshHosting, TheClientsValuesAreTestedAsBytes) {
    const struct {
        std::vector<std::string> sent;  // TERM through the client's own, the rest by SetEnv
        std::vector<std::string> game;  // the game's environment, sorted
    } cases[] = {
        {{"TERM=xterm-\xe9K", "LC_ALL=fi_FI.ISO-8859-1", "LANG=fi_\xef\xbc\xa6I.UTF-8"},
         {"LC_ALL=fi_FI.ISO-8859-1", "PATH=/usr/bin:/bin"}},
        {{"TERM=xterm-256color", "LC_ALL=../../etc", "LANG=C.UTF-8", "LC_TIME=.."},
         {"LANG=C.UTF-8", "PATH=/usr/bin:/bin", "TERM=xterm-256color"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent[1]);
        std::string variables;  // in one option: ssh takes an option's first value
        for (std::size_t i = 1; i < c.sent.size(); ++i) variables += " " + c.sent[i];
        const std::vector<std::string> options = {"-tt", "-o", "SetEnv=" + variables.substr(1)};
        auto game = std::make_unique<PtySession>(host().clientScript(options),
                                                 std::vector<std::string>{c.sent[0]});
        ASSERT_TRUE(game->waitForText("Kerropas nimesi", 20)) << game->mirror().text();
        const pid_t pid = gameProcess();
        ASSERT_NE(pid, 0);
        std::vector<std::string> environment = SshHost::environmentOf(pid);
        std::sort(environment.begin(), environment.end());
        EXPECT_EQ(environment, c.game);
        EXPECT_EQ(game->output().find("setlocale"), std::string::npos) << game->output();
        EXPECT_EQ(game->output().find("warning"), std::string::npos) << game->output();
        game.reset();
        EXPECT_TRUE(host().waitNoProcesses(15));
    }
}

// The process limit is each session's own: with room for one intro in a session, three
// sessions at once (nine processes of the account at the name question) each run their intro.
TEST_F(SshHosting, EachSessionCountsItsOwnProcesses) {
    SshHostOptions options = quickLimits();
    options.loginEdits.push_back({"processes=8", "processes=3"});
    options.setupArguments = {"--sessions", "3"};
    host(options);
    std::vector<std::unique_ptr<PtySession>> players;
    for (int i = 0; i < 3; ++i) {
        players.push_back(connect());
        ASSERT_TRUE(players.back()->waitForText(kNameQuestion, 20))
            << players.back()->mirror().text() << host().log();
    }
    for (auto& player : players) player->send("Testi\r");
    for (auto& player : players) {
        EXPECT_TRUE(player->waitForText("Tervetuloa pelaamaan Streetfoxia, Testi!", 30))
            << player->mirror().text();
        EXPECT_NE(player->output().find("\x1b[?1049h"), std::string::npos) << "the intro's screen";
    }
}

// The account's other processes cannot look into the game: not its environment (the game is not
// dumpable, so its /proc files are root's), nor, from a user namespace of their own as every
// other session's game runs in, its memory's map (the kernel lets a process trace only within
// its own namespace). Root's tools still can.
TEST_F(SshHosting, TheGameIsHiddenFromTheOtherSessions) {
    auto game = connect();
    ASSERT_TRUE(game->waitForText(kNameQuestion, 20)) << game->mirror().text() << host().log();
    const pid_t pid = gameProcess();
    ASSERT_NE(pid, 0);
    const std::vector<std::string> asAccount = {"runuser", "-u", host().account(), "--"};
    std::vector<std::string> inANamespace = asAccount;
    inANamespace.insert(inANamespace.end(), {"unshare", "-U", "--map-current-user"});
    const struct {
        std::vector<std::string> reader;
        const char* file;
    } looks[] = {{asAccount, "environ"}, {inANamespace, "environ"}, {inANamespace, "maps"}};
    for (const auto& [reader, file] : looks) {
        std::vector<std::string> command = reader;
        command.insert(command.end(),
                       {"head", "-c", "1", "/proc/" + std::to_string(pid) + "/" + file});
        const RunResult r = SshHost::run(command);
        EXPECT_NE(r.status, 0) << reader.size() << " " << file << ": " << r.output;
        EXPECT_NE(r.output.find("Permission denied"), std::string::npos) << r.output;
    }
    EXPECT_FALSE(SshHost::environmentOf(pid).empty());
}

// A client that offers the hybrid with Streamlined NTRU Prime first (as OpenSSH's does) and
// Curve25519 after it gets Curve25519, the cheaper for the host.
TEST_F(SshHosting, TheKeyExchangeIsCurve25519) {
    const RunResult r =
        SshHost::run(host().clientArguments({"-T", "-o", "LogLevel=DEBUG1"}), "", 20);
    EXPECT_NE(r.output.find("kex: algorithm: curve25519-sha256"), std::string::npos) << r.output;
}
