#include "console/line_editor.h"

#include <gtest/gtest.h>

#include "terminal/keys.h"

namespace {

using console::AnswerLine;
using console::EditOutcome;
using console::parseAnswer;

// Types a byte sequence into a fresh line, the way a terminal would send it.
AnswerLine typeInto(std::string_view bytes, int* beeps = nullptr) {
    console::KeyDecoder decoder;
    std::vector<console::Key> keys;
    decoder.feed(bytes, 0, keys);
    decoder.flush(keys);
    AnswerLine line;
    for (const auto& key : keys) {
        const EditOutcome outcome = console::applyKey(line, key);
        if (outcome == EditOutcome::Beep && beeps) ++*beeps;
        if (outcome == EditOutcome::Finished) break;
    }
    return line;
}

TEST(LineEditing, KeysOfTheTableEditTheLine) {
    struct Case {
        const char* typed;
        const char* line;
        std::size_t position;
    };
    const Case cases[] = {
        {"abc", "abc", 3},
        {"abc\x7f", "ab", 2},
        {"abc\x1b[D\x1b[D\x7f", "bc", 0},
        {"abc\x1b[H\x7f", "bc", 0},  // Backspace at the start deletes the character there
        {"\x7f", "", 0},
        {"abc\x1b[D\x1b[3~", "ab", 2},           // Del
        {"abc\x1b[3~", "abc", 3},                // Del at the end: nothing
        {"abc\x1b[HX", "Xbc", 1},                // overwrite
        {"abc\x1b[H\x1b[2~X", "Xabc", 1},        // insert
        {"abc\x1b[H\x12XY\x1b[DZ", "XZabc", 2},  // Left ends insert mode, Z overwrites Y
        {"ab\x1b[C", "ab ", 3},                  // Right at the end types a blank
        {"ab\x1b[D\x1b[C", "ab", 2},
        {"one two\x1b[1;5D", "one two", 4},
        {"one two\x1b[1;5D\x1b[1;5D", "one two", 0},
        {"one  two\x0b\x1b[1;5C", "one  two", 5},
        {"a-b\x02", "a-b", 2},
        // Words are runs of ASCII letters and digits; letters with diacritics part them.
        {"x 42\x1b[1;5D", "x 42", 2},
        {"ab12 cd\x1b[1;5D\x1b[1;5D", "ab12 cd", 0},
        {"7a b\x1b[H\x1b[1;5C", "7a b", 3},
        {"päivä\x1b[1;5D", "p\x84iv\x84", 2},
        {"äx ö\x1b[H\x1b[1;5C", "\x84x \x94", 1},
        {"abcdef\x1b[D\x1b[D\x1b[D\x05", "abc", 3},  // Ctrl+E erases to the end
        {"abc\x15", "", 0},
        {"abc\x1b", "", 0},  // a lone Esc
        {"ab\t", "ab      ", 8},
        {"abcdefgh\t", "abcdefgh        ", 16},
        {"a\x0a"
         "b\x1bOP",
         "ab", 2},              // Ctrl+J and F1 are ignored
        {"a\x1b[Ab", "ab", 2},  // Up is refused
        {"\x01\x1a", "\x01\x1a", 2},
        {"abc\x0b\x0e", "abc", 3},
        {"ab\x0e\rzz", "ab", 2},  // Enter ends the editing
    };
    for (const Case& c : cases) {
        const AnswerLine line = typeInto(c.typed);
        EXPECT_EQ(line.text, c.line) << testing::PrintToString(std::string(c.typed));
        EXPECT_EQ(line.position, c.position) << testing::PrintToString(std::string(c.typed));
    }
}

TEST(LineEditing, EveryKeyThatMovesErasesOrEndsTheLineEndsInsertMode) {
    struct Case {
        const char* key;  // as the terminal sends it, after Ins on the line "abc"
        bool endsInsert;
    };
    const Case cases[] = {
        {"\x1b[D", true},                         // Left
        {"\x1b[C", true},                         // Right
        {"\x1b[H", true},                         // Home
        {"\x1b[1~", true},                        // Home, VT form
        {"\x1b[F", true},                         // End
        {"\x1b[4~", true},                        // End, VT form
        {"\x1b[1;5D", true},                      // Ctrl+Left
        {"\x1b[1;5C", true},                      // Ctrl+Right
        {"\x1b[1;5F", true},                      // Ctrl+End
        {"\x05", true},                           // Ctrl+E
        {"\x1b", true},                           // Esc
        {"\x15", true},                           // Ctrl+U
        {"\x0a", true},                           // Ctrl+J
        {"\r", true},                             // Enter
        {"\x03", true},                           // Ctrl+C
        {"x", false},           {"\x7f", false},  // Backspace
        {"\x1b[3~", false},                       // Del
        {"\t", false},                            // Tab
        {"\x14", false},                          // Ctrl+T
        {"\x1bOP", false},                        // F1
        {"\x1b[A", false},                        // Up, refused
        {"\x1b[57441u", false},                   // Shift alone
    };
    for (const Case& c : cases) {
        console::KeyDecoder decoder;
        std::vector<console::Key> keys;
        decoder.feed(std::string("abc\x1b[2~") + c.key, 0, keys);
        decoder.flush(keys);
        AnswerLine line;
        for (const auto& key : keys) console::applyKey(line, key);
        EXPECT_EQ(line.insert, !c.endsInsert) << testing::PrintToString(std::string(c.key));
    }
}

TEST(LineEditing, TheLineHoldsAt255Characters) {
    int beeps = 0;
    AnswerLine line = typeInto(std::string(256, 'x'), &beeps);
    EXPECT_EQ(line.text.size(), 255u);
    EXPECT_EQ(beeps, 1);
    beeps = 0;
    line = typeInto(std::string(250, 'x') + "\t", &beeps);
    EXPECT_EQ(line.text.size(), 255u);
    EXPECT_EQ(beeps, 1);
    beeps = 0;
    line = typeInto(std::string(255, 'x') + "\x1b[H\x12y", &beeps);
    EXPECT_EQ(line.text, std::string(255, 'x')) << "an insert into a full line is refused";
    EXPECT_EQ(beeps, 1);
    line = typeInto(std::string(255, 'x') + "\x1b[Hy");
    EXPECT_EQ(line.text, "y" + std::string(254, 'x')) << "overwriting needs no room";
}

TEST(AnswerParsing, TheLineBecomesTheAnswerOrIsRefused) {
    struct Case {
        const char* line;
        std::optional<const char*> answer;
    };
    const Case cases[] = {
        {"1", "1"},
        {" 1 ", "1"},
        {"1   ", "1"},
        {"\" 1\"", " 1"},
        {"\"1\"", "1"},
        {"\"1\"  ", "1"},
        {"\"a,b\"", "a,b"},
        {"\"open", "open"},
        {"\"open ", "open "},
        {"1,2", std::nullopt},
        {"1,", std::nullopt},
        {"\"1\"x", std::nullopt},
        {"", ""},
        {"    ", ""},
        {"a b  ", "a b"},
        {"it's", "it's"},
        {"\"\"", ""},
        {",", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = parseAnswer(c.line);
        if (c.answer) {
            ASSERT_TRUE(got.has_value()) << c.line;
            EXPECT_EQ(*got, *c.answer) << c.line;
        } else {
            EXPECT_FALSE(got.has_value()) << c.line;
        }
    }
}

}  // namespace
