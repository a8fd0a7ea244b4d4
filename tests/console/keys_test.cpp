#include "terminal/keys.h"

#include <gtest/gtest.h>

namespace {

using console::Key;
using console::KeyDecoder;
using console::KeyKind;

std::vector<KeyKind> kinds(const std::vector<Key>& keys) {
    std::vector<KeyKind> out;
    for (const Key& k : keys) out.push_back(k.kind);
    return out;
}

std::vector<Key> decode(std::string_view bytes) {
    KeyDecoder d;
    std::vector<Key> keys;
    d.feed(bytes, 0, keys);
    d.flush(keys);
    return keys;
}

TEST(KeyDecoding, SequencesOfTheUsualTerminalsBecomeEditingKeys) {
    struct Case {
        const char* bytes;
        KeyKind kind;
    };
    const Case cases[] = {
        {"\x1b[D", KeyKind::Left},
        {"\x1bOD", KeyKind::Left},
        {"\x1b[C", KeyKind::Right},
        {"\x1b[H", KeyKind::Home},
        {"\x1bOH", KeyKind::Home},
        {"\x1b[1~", KeyKind::Home},
        {"\x1b[7~", KeyKind::Home},
        {"\x1b[F", KeyKind::End},
        {"\x1b[4~", KeyKind::End},
        {"\x1b[8~", KeyKind::End},
        {"\x1b[2~", KeyKind::Insert},
        {"\x1b[3~", KeyKind::Delete},
        {"\x1b[1;5D", KeyKind::WordLeft},
        {"\x1b[1;5C", KeyKind::WordRight},
        {"\x1b[1;5F", KeyKind::EraseToEnd},
        {"\x1b[4;5~", KeyKind::EraseToEnd},
        {"\x1bOP", KeyKind::FunctionKey},
        {"\x1b[15~", KeyKind::FunctionKey},
        {"\x1b[24~", KeyKind::FunctionKey},
        {"\x1b[[A", KeyKind::FunctionKey},
        {"\x1b[A", KeyKind::Refused},
        {"\x1b[B", KeyKind::Refused},
        {"\x1b[5~", KeyKind::Refused},
        {"\x1b[1;3D", KeyKind::Refused},
        {"\x1bx", KeyKind::Refused},
        {"\x1b[1;5R", KeyKind::FunctionKey},  // Ctrl+F3, the form of a cursor report
        {"\x1b", KeyKind::EraseAll},
        {"\r", KeyKind::Enter},
        {"\x7f", KeyKind::Backspace},
        {"\x08", KeyKind::Backspace},
        {"\x03", KeyKind::Break},
        {"\x0a", KeyKind::LineFeed},
        {"\x02", KeyKind::WordLeft},
        {"\x06", KeyKind::WordRight},
        {"\x05", KeyKind::EraseToEnd},
        {"\x15", KeyKind::EraseAll},
        {"\x0b", KeyKind::Home},
        {"\x0e", KeyKind::End},
        {"\x12", KeyKind::Insert},
        {"\x14", KeyKind::Legend},
        {"\x1d", KeyKind::Left},
        {"\x1c", KeyKind::Right},
        {"\x09", KeyKind::Tab},
        {"\x07", KeyKind::Refused},
        {"\x0c", KeyKind::Refused},
        {"\x00", KeyKind::Refused},
    };
    for (const Case& c : cases) {
        const std::string_view bytes(c.bytes,
                                     c.bytes[0] == 0 ? 1 : std::char_traits<char>::length(c.bytes));
        const auto keys = decode(bytes);
        ASSERT_EQ(keys.size(), 1u) << testing::PrintToString(std::string(bytes));
        EXPECT_EQ(keys[0].kind, c.kind) << testing::PrintToString(std::string(bytes));
    }
}

TEST(KeyDecoding, TheRxvtAndStFamiliesEditingKeysAreUnderstood) {
    struct Case {
        const char* bytes;
        KeyKind kind;
    };
    const Case cases[] = {
        // rxvt and rxvt-unicode: Ctrl with the arrows in SS3, and the VT220 keys ending in '^'
        // (Ctrl), '$' (Shift) and '@' (Ctrl and Shift) instead of '~'.
        {"\x1bOd", KeyKind::WordLeft},
        {"\x1bOc", KeyKind::WordRight},
        {"\x1bOa", KeyKind::Refused},  // Ctrl+Up
        {"\x1bOb", KeyKind::Refused},  // Ctrl+Down
        {"\x1b[8^", KeyKind::EraseToEnd},
        {"\x1b[4^", KeyKind::EraseToEnd},
        {"\x1b[7^", KeyKind::Refused},       // Ctrl+Home, as xterm's
        {"\x1b[2^", KeyKind::Refused},       // Ctrl+Ins
        {"\x1b[3^", KeyKind::Refused},       // Ctrl+Del
        {"\x1b[8$", KeyKind::Refused},       // Shift+End
        {"\x1b[3$", KeyKind::Refused},       // Shift+Del
        {"\x1b[8@", KeyKind::Refused},       // Ctrl+Shift+End
        {"\x1b[15^", KeyKind::FunctionKey},  // Ctrl+F5: ignored as every function key is
        {"\x1b[23$", KeyKind::FunctionKey},
        {"\x1b[12@", KeyKind::FunctionKey},
        {"\x1b[d", KeyKind::Refused},  // Shift+Left
        {"\x1b[c", KeyKind::Refused},  // Shift+Right
        {"\x1b[a", KeyKind::Refused},  // Shift+Up
        {"\x1b[99^", KeyKind::Refused},
        {"\x1b[^", KeyKind::Refused},
        {"\x1b[8;5^", KeyKind::Refused},  // a modifier in both ways is no rxvt form
        // st: Ins, Del and Ctrl+End as VT100 editing sequences; its others are refused.
        {"\x1b[4h", KeyKind::Insert},
        {"\x1b[P", KeyKind::Delete},
        {"\x1b[J", KeyKind::EraseToEnd},
        {"\x1b[4l", KeyKind::Refused},  // Shift+Ins
        {"\x1b[L", KeyKind::Refused},   // Ctrl+Ins
        {"\x1b[M", KeyKind::Refused},   // Ctrl+Del
        {"\x1b[2K", KeyKind::Refused},  // Shift+Del
        {"\x1b[K", KeyKind::Refused},   // Shift+End
        {"\x1b[2J", KeyKind::Refused},  // Shift+Home
        {"\x1b[3h", KeyKind::Refused},
        {"\x1b[1;2P", KeyKind::FunctionKey},  // xterm's Shift+F1 is no st Del
        {"\x1b[~", KeyKind::Refused},
        {"\x1b[5C", KeyKind::Refused},
    };
    for (const Case& c : cases) {
        const std::string bytes = std::string(c.bytes) + "x";
        EXPECT_EQ(kinds(decode(bytes)), (std::vector{c.kind, KeyKind::Character}))
            << testing::PrintToString(std::string(c.bytes));
        // The same when the bytes arrive one at a time.
        KeyDecoder d;
        std::vector<Key> keys;
        for (char b : bytes) d.feed(std::string_view(&b, 1), 0, keys);
        EXPECT_EQ(kinds(keys), (std::vector{c.kind, KeyKind::Character}))
            << testing::PrintToString(std::string(c.bytes)) << " byte by byte";
    }
}

TEST(KeyDecoding, TheTerminalsOwnFormsAreUnderstoodBeforeTheUsualOnes) {
    const std::vector<console::KeyForm> forms = {
        {"\x1b[9z", KeyKind::Insert},    // a form no family has
        {"\x1bO5d", KeyKind::WordLeft},  // longer than the SS3 form it begins like
        {"\x1b[P", KeyKind::Refused},    // the terminal says otherwise than st
        {"\x7f", KeyKind::Delete},       // a plain byte keeps its meaning
        {"\x1b[", KeyKind::Insert},      // too short to be taken
    };
    struct Case {
        const char* bytes;
        std::vector<KeyKind> kinds;
    };
    const Case cases[] = {
        {"\x1b[9z", {KeyKind::Insert}},
        {"\x1bO5d", {KeyKind::WordLeft}},
        {"\x1b[P", {KeyKind::Refused}},
        {"\x7f", {KeyKind::Backspace}},
        {"\x1b[D", {KeyKind::Left}},
        {"\x1b[9y", {KeyKind::Refused}},
        {"\x1b[9z\x1b[9z", {KeyKind::Insert, KeyKind::Insert}},
    };
    for (const Case& c : cases) {
        for (bool byteByByte : {false, true}) {
            KeyDecoder d(forms);
            std::vector<Key> keys;
            const std::string bytes = c.bytes;
            if (byteByByte) {
                for (char b : bytes) d.feed(std::string_view(&b, 1), 0, keys);
            } else {
                d.feed(bytes, 0, keys);
            }
            EXPECT_FALSE(d.pending()) << testing::PrintToString(bytes);
            EXPECT_EQ(kinds(keys), c.kinds)
                << testing::PrintToString(bytes) << (byteByByte ? " byte by byte" : "");
        }
    }
    // A form begun and never finished is refused once when its time is up.
    KeyDecoder d(forms);
    std::vector<Key> keys;
    d.feed("\x1bO5", 0, keys);
    EXPECT_TRUE(keys.empty());
    d.expire(KeyDecoder::kSequenceTimeout, keys);
    EXPECT_EQ(kinds(keys), std::vector{KeyKind::Refused});
}

TEST(KeyDecoding, CharactersBecomeCodePage437Codes) {
    const auto keys = decode("a\xc3\xa4\xc3\x96\xe2\x96\x88\x01\x1a\x16");
    ASSERT_EQ(keys.size(), 7u);
    const int codes[] = {'a', 132, 153, 219, 1, 26, 22};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].kind, KeyKind::Character);
        EXPECT_EQ(keys[i].code, codes[i]);
    }
}

TEST(KeyDecoding, CharactersOutsideTheCodePageAndBrokenUtf8AreRefused) {
    EXPECT_EQ(kinds(decode("\xe2\x82\xac")), std::vector{KeyKind::Refused});  // the euro sign
    EXPECT_EQ(kinds(decode("\x80")), std::vector{KeyKind::Refused});
    EXPECT_EQ(kinds(decode("\xc3x")), (std::vector{KeyKind::Refused, KeyKind::Character}));
    EXPECT_EQ(kinds(decode("\xf0\x9f\x98\x80")), std::vector{KeyKind::Refused});  // an emoji
}

TEST(KeyDecoding, MalformedUtf8IsRefusedOnceAndTheNextKeyIsStillRead) {
    // Each case is followed by an Enter, which must come out as the next key whatever came
    // before it.
    const char* const cases[] = {
        "\xc0\xaf",          // an overlong '/'
        "\xc1\x81",          // an overlong 'A'
        "\xe0\x80\xaf",      // an overlong '/' in three bytes
        "\xf0\x82\x8c\x82",  // an overlong code 127 in four bytes
        "\xed\xa0\x80",      // a surrogate
        "\xed\xbf\xbf",      // the last surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xf5\x80\x80\x80",  // a lead byte past U+10FFFF
        "\xff",              // no lead byte at all
        "\xfe\x80",
        "\x80",          // a stray continuation byte
        "\xbf\x80\x80",  // a run of them
        "\xc3",          // a lead byte cut short by the Enter
        "\xe2\x96",
        "\xf0\x9f\x98",
        "\x1b\xc3",      // Alt with a lead byte cut short
        "\x1b\xc0\xaf",  // Alt with an overlong character
        "\x1b\x80",
    };
    for (const char* bytes : cases) {
        const std::string input = std::string(bytes) + "\r";
        EXPECT_EQ(kinds(decode(input)), (std::vector{KeyKind::Refused, KeyKind::Enter}))
            << testing::PrintToString(std::string(bytes));
        // The same when the bytes arrive one at a time.
        KeyDecoder d;
        std::vector<Key> keys;
        for (char c : input) d.feed(std::string_view(&c, 1), 0, keys);
        EXPECT_EQ(kinds(keys), (std::vector{KeyKind::Refused, KeyKind::Enter}))
            << testing::PrintToString(std::string(bytes)) << " byte by byte";
    }
    // The boundaries of the ranges just inside are characters, or refused only as characters
    // that the code page lacks.
    EXPECT_EQ(decode("\xc2\xa0")[0], (Key{KeyKind::Character, 255}));  // no-break space
    EXPECT_EQ(decode("\xe0\xa0\x80\r").size(), 2u);
    EXPECT_EQ(decode("\xf4\x8f\xbf\xbf\r").size(), 2u);
    EXPECT_EQ(decode("\xed\x9f\xbf\r").size(), 2u);
}

TEST(KeyDecoding, AnUnknownSequenceIsConsumedWholeAndRefusedOnce) {
    EXPECT_EQ(kinds(decode("\x1b[200~x")), (std::vector{KeyKind::Refused, KeyKind::Character}));
    EXPECT_EQ(kinds(decode("\x1b[<0;12;5M1")), (std::vector{KeyKind::Refused, KeyKind::Character}));
}

TEST(KeyDecoding, ASequenceSplitAcrossReadsWaitsForItsRest) {
    KeyDecoder d;
    std::vector<Key> keys;
    d.feed("\x1b", 0, keys);
    d.feed("[", 0, keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(d.pending());
    d.feed("3~", 0, keys);
    EXPECT_EQ(kinds(keys), std::vector{KeyKind::Delete});
    EXPECT_FALSE(d.pending());
    d.feed("\xc3", 0, keys);
    d.feed("\xa4", 0, keys);
    EXPECT_EQ(keys.back().code, 132);
}

TEST(KeyDecoding, ALoneEscAfterTheTimeoutIsTheEscKey) {
    KeyDecoder d;
    std::vector<Key> keys;
    d.feed("\x1b", 0, keys);
    EXPECT_TRUE(keys.empty());
    d.flush(keys);
    EXPECT_EQ(kinds(keys), std::vector{KeyKind::EraseAll});
    d.feed("\x1b\x1b", 0, keys);
    d.flush(keys);
    EXPECT_EQ(kinds(keys), (std::vector{KeyKind::EraseAll, KeyKind::EraseAll, KeyKind::EraseAll}));
}

TEST(KeyDecoding, HeldBytesBecomeAKeyWhenTheirTimeIsUp) {
    constexpr console::Nanos kTimeout = KeyDecoder::kSequenceTimeout;
    KeyDecoder d;
    std::vector<Key> keys;
    EXPECT_EQ(d.deadline(), std::nullopt);
    d.feed("\x1b", 1000, keys);
    EXPECT_EQ(d.deadline(), 1000 + kTimeout);
    d.expire(1000 + kTimeout - 1, keys);
    EXPECT_TRUE(keys.empty()) << "one nanosecond before the deadline the Esc is still held";
    d.feed("[", 2000, keys);
    EXPECT_EQ(d.deadline(), 2000 + kTimeout) << "the wait runs from the latest bytes";
    d.expire(2000 + kTimeout, keys);
    EXPECT_EQ(kinds(keys), std::vector{KeyKind::Refused});
    keys.clear();
    // Bytes arriving after the deadline are not joined to the held Esc.
    d.feed("\x1b", 0, keys);
    d.feed("[3~", kTimeout, keys);
    EXPECT_EQ(kinds(keys), (std::vector{KeyKind::EraseAll, KeyKind::Character, KeyKind::Character,
                                        KeyKind::Character}));
    keys.clear();
    d.feed("\x1b", 0, keys);
    d.feed("[3~", kTimeout - 1, keys);
    EXPECT_EQ(kinds(keys), std::vector{KeyKind::Delete}) << "just in time";
    EXPECT_EQ(d.deadline(), std::nullopt);
}

TEST(KeyDecoding, TheProgressiveProtocolsFormGivesTheLegacyKeys) {
    struct Case {
        const char* bytes;
        Key key;
    };
    const auto k = [](KeyKind kind) { return Key{kind, 0}; };
    const auto ch = [](int code) {
        return Key{KeyKind::Character, static_cast<std::uint8_t>(code)};
    };
    const Case cases[] = {
        {"\x1b[57441u", k(KeyKind::Modifier)},      // left Shift
        {"\x1b[57447;2u", k(KeyKind::Modifier)},    // right Shift, with its own bit
        {"\x1b[57442;5:1u", k(KeyKind::Modifier)},  // left Ctrl, an explicit press
        {"\x1b[57452u", k(KeyKind::Modifier)},      // right Meta
        {"\x1b[57358u", k(KeyKind::Modifier)},      // Caps Lock
        {"\x1b[97u", ch('a')},
        {"\x1b[97;2u", ch('A')},
        {"\x1b[49:33;2u", ch('!')},           // the shifted alternate
        {"\x1b[97;1;228u", ch(132)},          // the text it types: a-umlaut
        {"\x1b[97;65u", ch('a')},             // Caps Lock's bit changes nothing
        {"\x1b[99;5u", k(KeyKind::Break)},    // Ctrl+C
        {"\x1b[116;5u", k(KeyKind::Legend)},  // Ctrl+T
        {"\x1b[97;3u", k(KeyKind::Refused)},  // Alt+A
        {"\x1b[13u", k(KeyKind::Enter)},
        {"\x1b[27u", k(KeyKind::EraseAll)},
        {"\x1b[127u", k(KeyKind::Backspace)},
        {"\x1b[9u", k(KeyKind::Tab)},
        {"\x1b[57399u", ch('0')},  // the keypad
        {"\x1b[57414u", k(KeyKind::Enter)},
        {"\x1b[57417;5u", k(KeyKind::WordLeft)},
        {"\x1b[57376u", k(KeyKind::FunctionKey)},  // F13
        {"\x1b[8364u", k(KeyKind::Refused)},       // the euro sign
        {"\x1b[1;5:1D", k(KeyKind::WordLeft)},     // a legacy key with an event type
        {"\x1b[3;1:1~", k(KeyKind::Delete)},
    };
    for (const Case& c : cases) {
        const auto keys = decode(c.bytes);
        ASSERT_EQ(keys.size(), 1u) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(keys[0], c.key) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(KeyDecoding, EveryModifierKeyOfTheProgressiveProtocolIsAModifier) {
    // Caps Lock, Scroll Lock and Num Lock; Shift, Ctrl, Alt, Super, Hyper and Meta on the left
    // and on the right; the ISO level 3 shift (AltGr on many layouts) and level 5 shift.
    std::vector<int> codes = {57358, 57359, 57360};
    for (int code = 57441; code <= 57454; ++code) codes.push_back(code);
    for (const int code : codes) {
        for (const std::string params : {"", ";1", ";2", ";3:1", ";9"}) {
            const std::string bytes = "\x1b[" + std::to_string(code) + params + "u";
            EXPECT_EQ(kinds(decode(bytes)), std::vector{KeyKind::Modifier})
                << testing::PrintToString(bytes);
        }
    }
    // Their neighbours are keys of their own: End, Print Screen, a media key, and none.
    for (const int code : {57357, 57361, 57440, 57455}) {
        const std::string bytes = "\x1b[" + std::to_string(code) + "u";
        EXPECT_NE(kinds(decode(bytes)), std::vector{KeyKind::Modifier})
            << testing::PrintToString(bytes);
    }
}

TEST(KeyDecoding, ReleasesAndRepeatsAreNoKeys) {
    for (const char* bytes : {"\x1b[57441;1:3u", "\x1b[97;1:3u", "\x1b[97;1:2u", "\x1b[1;1:3D",
                              "\x1b[3;1:2~", "\x1b[57442;5:3u"})
        EXPECT_TRUE(decode(bytes).empty()) << testing::PrintToString(std::string(bytes));
    EXPECT_EQ(kinds(decode("\x1b[97;1:3ux")), std::vector{KeyKind::Character});
}

}  // namespace
