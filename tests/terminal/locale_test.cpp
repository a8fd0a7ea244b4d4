// The game in a locale whose character set is not UTF-8, on a pseudo-terminal: an 8-bit set is
// spoken both ways, and a set it cannot serve is refused before the terminal is touched.
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/landmarks.h"
#include "support/pty_session.h"
#include "support/terminal_state.h"

namespace {

using testing_support::kNameQuestionInLatin1;
using testing_support::PtySession;
using testing_support::welcome;

// Whether the C library has the locale (scripts/setup test generates the ones used here).
bool installed(const char* name) {
    const locale_t locale = newlocale(LC_CTYPE_MASK, name, nullptr);
    if (locale == nullptr) return false;
    freelocale(locale);
    return true;
}

bool anyC1Control(const std::string& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 && static_cast<unsigned char>(c) <= 0x9F;
    });
}

TEST(EightBitLocale, TheGameAndItsIntroSpeakLatin1AndATypedLetterIsTyped) {
    ASSERT_TRUE(installed("fi_FI.ISO-8859-1")) << "scripts/setup test generates the locale";
    PtySession game(STREETFOX_BINARY, {"LC_ALL=fi_FI.ISO-8859-1", "COMSPEC="});
    const auto wrote = [&game](const std::string& bytes) {
        return game.waitFor(
            [&](const auto&) { return game.output().find(bytes) != std::string::npos; }, 15);
    };
    ASSERT_TRUE(wrote(kNameQuestionInLatin1)) << game.output();
    game.send("P\xe4iv\xe4\r");
    ASSERT_TRUE(wrote(welcome("P\xe4iv\xe4"))) << game.output();
    EXPECT_NE(game.output().find("\x1b[?1049h"), std::string::npos) << "the intro ran";
    game.send("3\r");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_FALSE(anyC1Control(game.output()));
    EXPECT_EQ(game.output().find("\xc3\xa4"), std::string::npos) << "UTF-8 written";
    EXPECT_TRUE(testing_support::terminalRestored(game));
}

TEST(EightBitLocale, ASetOfSeveralBytesACharacterIsRefusedBeforeTheTerminalIsTouched) {
    ASSERT_TRUE(installed("ja_JP.EUC-JP")) << "scripts/setup test generates the locale";
    PtySession game(STREETFOX_BINARY, {"LC_ALL=ja_JP.EUC-JP"});
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 2);
    EXPECT_EQ(std::count(game.output().begin(), game.output().end(), '\n'), 1) << game.output();
    EXPECT_NE(game.output().find("EUC-JP"), std::string::npos) << game.output();
    EXPECT_EQ(game.output().find('\x1b'), std::string::npos) << "the terminal was touched";
    EXPECT_TRUE(testing_support::sameTerminalMode(game.initialMode(), game.mode()));
}

// The plain-text edition through pipes, in the same 8-bit locale: the lines written in it, and
// a name typed in it read as that name.
TEST(EightBitLocale, ThePlainEditionReadsAndWritesLatin1) {
    ASSERT_TRUE(installed("fi_FI.ISO-8859-1")) << "scripts/setup test generates the locale";
    char dir[] = "/tmp/streetfox-plain-locale-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string input = std::string(dir) + "/in";
    const std::string output = std::string(dir) + "/out";
    std::ofstream(input) << "P\xe4iv\xe4\n3\n";
    const std::string command = "COMSPEC=/bin/true LC_ALL=fi_FI.ISO-8859-1 '" STREETFOX_BINARY
                                "' --plain <'" +
                                input + "' >'" + output + "' 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream written;
    written << std::ifstream(output).rdbuf();
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << written.str();
    EXPECT_NE(written.str().find("riitt\xe4\xe4"), std::string::npos) << written.str();
    EXPECT_NE(written.str().find("Streetfoxia, P\xe4iv\xe4!"), std::string::npos) << written.str();
    EXPECT_FALSE(anyC1Control(written.str()));
    EXPECT_EQ(written.str().find("\xc3"), std::string::npos) << "UTF-8 written";
}

}  // namespace
