// The language chosen on the command line and in the environment, as the real game shows it on
// a pseudo-terminal; the locale does not choose it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/landmarks.h"
#include "support/languages.h"
#include "support/pty_session.h"

namespace {

using testing_support::kNameQuestion;
using testing_support::kNoLanguage;
using testing_support::languageList;
using testing_support::PtySession;
using testing_support::welcome;

// A program that runs the game with these arguments (PtySession starts a program without any).
class Launcher {
  public:
    // `assignments` ("NAME=value" with no blank, also with an empty value) are exported to the
    // game.
    explicit Launcher(const std::string& arguments, const std::string& assignments = {}) {
        char name[] = "/tmp/streetfox-language-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        path_ = name;
        std::ofstream(path_) << "#!/bin/sh\n"
                             << (assignments.empty() ? "" : "export " + assignments + "\n")
                             << "exec " << STREETFOX_BINARY << " " << arguments << "\n";
        chmod(path_.c_str(), 0700);
    }
    ~Launcher() { unlink(path_.c_str()); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

TEST(Language, TheOptionWinsOverTheEnvironmentAndTheLocaleChoosesNothing) {
    struct Case {
        std::string arguments;
        std::vector<std::string> environment;
        const char* question;
        std::string welcome;
        std::string launcherSets = {};  // what the launcher exports (PtySession cannot set "")
    };
    const char* kEnglish = "Tell me your name (first name will do..) :";
    const Case cases[] = {
        {"", {"STREETFOX_LANGUAGE=en"}, kEnglish, "Welcome to Streetfox, Testi!"},
        {"--language=en", {"STREETFOX_LANGUAGE=fi"}, kEnglish, "Welcome to Streetfox, Testi!"},
        {"--language fi", {"STREETFOX_LANGUAGE=en"}, kNameQuestion, welcome("Testi")},
        {"",
         {"STREETFOX_LANGUAGE=", "LANG=en_US.UTF-8", "LC_ALL=en_US.UTF-8", "LANGUAGE=en"},
         kNameQuestion,
         welcome("Testi")},
        // An empty value chooses nothing, as if the variable were not there.
        {"",
         {"LANG=en_US.UTF-8", "LC_ALL=en_US.UTF-8", "LANGUAGE=en"},
         kNameQuestion,
         welcome("Testi"),
         "STREETFOX_LANGUAGE="},
    };
    for (const Case& c : cases) {
        const std::string what =
            c.arguments + " " + testing::PrintToString(c.environment) + " " + c.launcherSets;
        const Launcher launcher(c.arguments, c.launcherSets);
        std::vector<std::string> environment = c.environment;
        environment.push_back("COMSPEC=/bin/true");  // an intro that ends at once
        PtySession game(launcher.path(), environment);
        ASSERT_TRUE(game.waitForText(c.question, 5)) << what << "\n" << game.mirror().text();
        game.send("Testi\r");
        EXPECT_TRUE(game.waitForText(c.welcome, 10)) << what << "\n" << game.mirror().text();
        game.send("3\r");
        EXPECT_TRUE(game.waitExit(10)) << what;
    }
}

TEST(Language, AnUnknownLanguageInTheEnvironmentIsRefusedBeforeTheTerminalIsTouched) {
    PtySession game(STREETFOX_BINARY, {std::string("STREETFOX_LANGUAGE=") + kNoLanguage});
    const auto status = game.waitExit(10);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2);
    EXPECT_NE(game.output().find(std::string("no language '") + kNoLanguage +
                                 "' in STREETFOX_LANGUAGE (" + languageList() + ")"),
              std::string::npos)
        << game.output();
    EXPECT_EQ(game.output().find('\x1b'), std::string::npos) << "no sequence: " << game.output();
}

}  // namespace
