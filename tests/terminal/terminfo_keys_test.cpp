// The key strings read from terminfo entries, and the real game understanding the keys that a
// terminal's own entry describes.
#include "posix/terminfo_keys.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/landmarks.h"
#include "support/pty_session.h"

namespace {

using console::KeyForm;
using console::KeyKind;
using testing_support::kNameQuestion;

// Bytes and kind must both match; the place in the list does not matter.
bool has(const std::vector<KeyForm>& forms, const KeyForm& form) {
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

TEST(TerminfoKeys, TheEntriesOfTheFamiliesGiveTheirForms) {
    // An empty list for such a common entry is taken to mean that there is no terminfo to test, so
    // the test is skipped and does not fail.
    if (posix::terminfoKeyForms("xterm").empty()) GTEST_SKIP() << "built without terminfo";
    const auto xterm = posix::terminfoKeyForms("xterm");
    // In xterm's forms the 5 after the semicolon stands for Ctrl, so this is Ctrl+Left and the
    // next one Ctrl+End.
    EXPECT_TRUE(has(xterm, {"\x1b[1;5D", KeyKind::WordLeft}));
    EXPECT_TRUE(has(xterm, {"\x1b[1;5F", KeyKind::EraseToEnd}));
    EXPECT_TRUE(has(xterm, {"\x1b[2~", KeyKind::Insert}));
    EXPECT_TRUE(has(xterm, {"\x1bOP", KeyKind::FunctionKey}));
    const auto rxvt = posix::terminfoKeyForms("rxvt-unicode");
    // Other bytes than xterm's for Ctrl+Left, yet the same kind: callers need not know the family.
    EXPECT_TRUE(has(rxvt, {"\x1bOd", KeyKind::WordLeft}));
    EXPECT_TRUE(has(rxvt, {"\x1bOc", KeyKind::WordRight}));
    EXPECT_TRUE(has(rxvt, {"\x1b[8^", KeyKind::EraseToEnd}));
    EXPECT_TRUE(has(rxvt, {"\x1b[7~", KeyKind::Home}));
    EXPECT_TRUE(posix::terminfoKeyForms("no-such-terminal-anywhere").empty());
}

// A terminfo entry of a terminal whose Ins and Ctrl+Left send forms no family has.
std::string compileOwnEntry(const std::filesystem::path& directory) {
    const std::filesystem::path source = directory / "own.ti";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before tic reads it. The use= part takes the remaining keys from xterm-256color.
    std::ofstream(source) << "streetfox-own|a terminal with keys of its own,\n"
                             "\tkich1=\\E[9z, kLFT5=\\E[9y, use=xterm-256color,\n";
    // kLFT5 is an extended name, which tic keeps only with -x; -o puts the result into the scratch
    // directory.
    const std::string command =
        "tic -x -o '" + directory.string() + "' '" + source.string() + "' >/dev/null 2>&1";
    // An empty name tells the caller that compiling failed, for instance because tic is not
    // installed.
    return std::system(command.c_str()) == 0 ? "streetfox-own" : "";
}

TEST(TerminfoKeys, TheGameUnderstandsTheKeysItsTerminalsEntryDescribes) {
    if (posix::terminfoKeyForms("xterm").empty()) GTEST_SKIP() << "built without terminfo";
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char scratch[] = "/tmp/streetfox-terminfo-XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    const std::filesystem::path directory = scratch;
    const std::string term = compileOwnEntry(directory);
    if (term.empty()) {
        std::filesystem::remove_all(directory);
        GTEST_SKIP() << "no tic to compile a terminfo entry";
    }
    {
        // TERMINFO leads the game to the scratch directory. The inner block ends the session
        // before that directory is removed.
        testing_support::PtySession game(
            STREETFOX_BINARY, {"COMSPEC=", "TERM=" + term, "TERMINFO=" + directory.string()});
        ASSERT_TRUE(game.waitForText(kNameQuestion, 5)) << game.mirror().text();
        // Ctrl+Left to the start, then over 'a', then Ins and 'Y' put in before 'b'.
        game.send("abc");
        ASSERT_TRUE(game.waitForText(":abc", 5)) << game.mirror().text();
        game.send("\x1b[9y");
        game.send("X");
        game.send("\x1b[9z");
        game.send("Y");
        // abc becomes Xbc when X overwrites the a, then XYbc when Y is inserted. EXPECT lets a
        // failure here still reach the removal below.
        EXPECT_TRUE(game.waitForText(":XYbc", 5)) << game.mirror().text();
    }
    std::filesystem::remove_all(directory);
}

}  // namespace
