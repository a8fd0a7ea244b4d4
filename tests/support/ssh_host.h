// A real OpenSSH server on 127.0.0.1 that hosts the game as scripts/host-ssh sets it up, for the
// tests and the load benchmark: its own account, host key, configuration, port and directory,
// all removed again when it ends. The machine's own sshd and /etc/ssh are never touched.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct SshHostOptions {
    // Keys only (a key the host makes for the client), else anyone with the empty password.
    bool keysOnly = false;
    // Through the machine's PAM configuration for sshd, as Debian's sshd_config has it; else
    // sshd checks the password itself and the test's sessions touch nothing of the machine's.
    bool pam = false;
    // The game in a directory that only root may enter, so that the account cannot run it
    // (scripts/host-ssh must then refuse to set the account up).
    bool gameOutOfReach = false;
    // Replacements in the installed login and drop-in (shorter limits for a test); each text
    // replaced must be there.
    std::vector<std::pair<std::string, std::string>> loginEdits;
    std::vector<std::pair<std::string, std::string>> configEdits;
    // More arguments for scripts/host-ssh (--sessions 2, say).
    std::vector<std::string> setupArguments;
    // A second account on the same server, set up the same way but with a bare `cat` as its
    // ForceCommand (and /bin/sh as its shell): the floor that the game's sessions are measured
    // against.
    bool floor = false;
};

// What a program run without a terminal did.
struct RunResult {
    int status = -1;  // the exit status, or -1 when it had to be killed
    double seconds = 0;
    std::string output;  // standard output and standard error together
};

class SshHost {
  public:
    // Why this machine cannot host the tests' server ("" when it can): it needs root (for an
    // account of its own) and OpenSSH's server and client.
    static std::string unavailable();

    // Sets up the account with scripts/host-ssh and starts sshd; throws std::runtime_error
    // (with what host-ssh said, when it failed).
    explicit SshHost(const SshHostOptions& options = {});
    ~SshHost();
    SshHost(const SshHost&) = delete;
    SshHost& operator=(const SshHost&) = delete;

    const std::string& account() const { return account_; }
    // The floor's account (empty without SshHostOptions::floor).
    const std::string& floorAccount() const { return floorAccount_; }
    uid_t uid() const { return uid_; }
    int port() const { return port_; }
    // sshd's listening process, the parent of every connection's.
    pid_t serverProcess() const { return sshd_; }
    // A directory of the host's own, which the account can read.
    const std::string& directory() const { return directory_; }
    // The private key that keysOnly lets in.
    std::string clientKey() const { return directory_ + "/client_key"; }

    // The ssh client's arguments: `options`, then this server's host key trusted, no
    // configuration, agent or key of the user's, only errors logged; the destination (the game's
    // account, or `user`) and `command`.
    std::vector<std::string> clientArguments(const std::vector<std::string>& options,
                                             const std::vector<std::string>& command = {},
                                             const std::string& user = {}) const;
    // A script that runs that client, for a program that takes no arguments (a pty session).
    std::string clientScript(const std::vector<std::string>& options,
                             const std::vector<std::string>& command = {},
                             const std::string& user = {});
    // Runs a program (argv) with `input` on standard input and no terminal, for at most
    // `seconds`.
    static RunResult run(const std::vector<std::string>& argv, const std::string& input = {},
                         double seconds = 20, const std::vector<std::string>& environment = {});

    // Another sshd of this host's configuration (its account, host key and drop-in) in the
    // network namespace `network` (a name of `ip netns`), listening on address:port, as one more
    // host set up the same way; its listening process. Throws std::runtime_error.
    pid_t startServer(const std::string& network, const std::string& address, int port);
    // Ends such a server with its connections at once, as when its host goes down.
    void killServer(pid_t listener);
    // A server's processes of its connections.
    std::vector<pid_t> connectionsOf(pid_t listener) const;

    // The account's processes (zombies too; the floor's with `floor`) and one's environment
    // ("NAME=value" each).
    std::vector<pid_t> accountProcesses(bool floor = false) const;
    static std::vector<std::string> environmentOf(pid_t pid);
    static std::string commandOf(pid_t pid);
    // Waits until the account has no process left, for at most `seconds`.
    bool waitNoProcesses(double seconds) const;
    // What sshd says the account gets ("key value" lines, as sshd -T prints them).
    std::string effectiveSettings() const;
    std::string log() const;

  private:
    void removeEverything();
    std::string configText(int port, const std::string& address, const std::string& pidFile) const;

    std::string directory_;
    std::string account_;
    std::string floorAccount_;
    uid_t uid_ = 0;
    uid_t floorUid_ = 0;
    int port_ = 0;
    pid_t sshd_ = -1;
    bool usesRunDirectory_ = false;
    bool usesPam_ = false;
    std::vector<pid_t> servers_;  // startServer's
    int scripts_ = 0;
};

}  // namespace testing_support
