/*
 * Runs an interactive shell on a pseudo-terminal and finds the game it starts by looking through
 * /proc for a child of the shell. The constructor returns after waiting for a prompt on a cleared
 * screen; `start` then types the command, and `toTitleMenu` goes on inside the game.
 */
#include "support/shell_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/roads.h"

namespace testing_support {

namespace {

std::vector<std::string> withDefaults(std::vector<std::string> environment) {
    environment.insert(environment.begin(), {"PS1=PROMPT> ", "ENV=", "COMSPEC=/bin/true"});
    return environment;
}

}  // namespace

pid_t gameUnder(pid_t parent) {
    // 500 looks, 10 ms apart, make about five seconds.
    for (int tries = 0; tries < 500; ++tries) {
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            if (!std::getline(stat, line)) continue;
            // The name may itself hold spaces and parentheses, so the first '(' and the last ')'
            // bound it: "12 (a) b) S 7" has the name "a) b", state S and parent 7.
            const std::size_t open = line.find('('), close = line.rfind(')');
            if (open == std::string::npos || close == std::string::npos) continue;
            int ppid = 0;
            char state = 0;
            if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
            if (ppid == parent && line.substr(open + 1, close - open - 1) == "streetfox")
                return std::stoi(entry.path().filename());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

char stateOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    // In "7 (sh) T 1" the ')' is at 5 and the state at 7. A process that is gone leaves the line
    // empty and gives '?'.
    return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

Shell::Shell(const std::string& which, const std::vector<std::string>& environment)
    : session("/bin/sh", withDefaults(environment)) {
    EXPECT_TRUE(session.waitForText("PROMPT>", 5)) << session.mirror().text();
    if (which == "bash") {
        // With exec, bash keeps the pid of sh, under which `start` looks for the game.
        session.send("exec bash --norc --noprofile -i\r");
        session.waitQuiet(300);
        session.send("PS1='PROMPT> '\r");
        session.waitQuiet(300);
    }
    session.send("clear\r");
    EXPECT_TRUE(session.waitFor([](const VtermMirror& m) { return m.rowText(1) == "PROMPT>"; }, 5))
        << session.mirror().text();
}

pid_t Shell::start(const std::string& suffix) {
    session.send(std::string(STREETFOX_BINARY) + suffix + "\r");
    return gameUnder(session.pid());
}

void Shell::toTitleMenu() {
    testing_support::toTitleMenu(session);
}

}  // namespace testing_support
