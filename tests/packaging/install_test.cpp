// The game installed into a prefix of its own, started from another directory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/pty_session.h"
#include "support/terminal_state.h"

namespace {

using testing_support::PtySession;

// Starts the installed game, checks that the intro runs and the title screen follows, and quits.
void playsFromElsewhere(const std::filesystem::path& prefix) {
    PtySession game(prefix / "bin" / "streetfox", {"COMSPEC="}, 25, 80, "/");
    ASSERT_TRUE(game.waitForText("Kerropas nimesi", 5)) << game.mirror().text();
    game.send("Asentaja\r");
    ASSERT_TRUE(game.waitForText("Tervetuloa pelaamaan Streetfoxia, Asentaja!", 15))
        << game.mirror().text();
    EXPECT_NE(game.output().find("\x1b[?1049h"), std::string::npos) << "the intro ran";
    game.send("3\r");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(testing_support::terminalRestored(game));
}

TEST(Install, TheInstalledGameFindsItsIntroWhereverThePrefixIs) {
    char name[] = "/tmp/streetfox-prefix-XXXXXX";
    const std::filesystem::path root = mkdtemp(name);
    const std::filesystem::path prefix = root / "first";
    const std::string command = std::string(CMAKE_PROGRAM) + " --install " + BUILD_DIRECTORY +
                                " --prefix " + prefix.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(prefix / "bin" / "streetfox"));
    EXPECT_TRUE(std::filesystem::exists(prefix / "libexec" / "streetfox" / "pixel.exe"));
    EXPECT_TRUE(std::filesystem::exists(prefix / "libexec" / "streetfox" / "ssh-session"));
    EXPECT_TRUE(std::filesystem::exists(prefix / "share" / "man" / "man6" / "streetfox.6"));
    playsFromElsewhere(prefix);
    const std::filesystem::path moved = root / "moved";
    std::filesystem::rename(prefix, moved);
    playsFromElsewhere(moved);
    std::filesystem::remove_all(root);
}

}  // namespace
