// The game installed into a prefix of its own, started from another directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/roads.h"

namespace {

TEST(Install, TheInstalledGameFindsItsIntroWhereverThePrefixIs) {
    // mkdtemp writes the real name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/streetfox-prefix-XXXXXX";
    const std::filesystem::path root = mkdtemp(name);
    const std::filesystem::path prefix = root / "first";
    // Only standard output is thrown away, so the reason for a failed install still shows.
    const std::string command = std::string(CMAKE_PROGRAM) + " --install " + BUILD_DIRECTORY +
                                " --prefix " + prefix.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(prefix / "bin" / "streetfox"));
    EXPECT_TRUE(std::filesystem::exists(prefix / "libexec" / "streetfox" / "pixel.exe"));
    EXPECT_TRUE(std::filesystem::exists(prefix / "libexec" / "streetfox" / "ssh-session"));
    EXPECT_TRUE(std::filesystem::exists(prefix / "share" / "man" / "man6" / "streetfox.6"));
    testing_support::playsFromInstalledTree(prefix / "bin" / "streetfox");
    const std::filesystem::path moved = root / "moved";
    // After the move the first path no longer exists. A game that remembered where it was
    // installed would not find its intro now; it has to look from its own place.
    std::filesystem::rename(prefix, moved);
    testing_support::playsFromInstalledTree(moved / "bin" / "streetfox");
    std::filesystem::remove_all(root);
}

}  // namespace
