// The transcoder between the game's UTF-8 and a terminal's 8-bit character set.
#include "terminal/charset.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace {

using console::ByteCharset;
using console::decodeInput;
using console::latin1Charset;
using console::OutputTranscoder;

// One transcoder of each kind serves all 256 glyphs, so a byte held back from one glyph would show
// as a wrong length at that glyph or the next.
TEST(Charset, EveryGlyphOfTheConsoleIsOneByteAndNoneIsAControl) {
    OutputTranscoder latin1(latin1Charset());
    OutputTranscoder ascii{ByteCharset{}};
    for (int code = 0; code < 256; ++code) {
        const auto glyph = console::glyphUtf8(static_cast<std::uint8_t>(code));
        for (OutputTranscoder* t : {&latin1, &ascii}) {
            const std::string out = t->encode(glyph);
            ASSERT_EQ(out.size(), 1u) << code;
            const auto b = static_cast<unsigned char>(out[0]);
            // Bytes 0x80 to 0x9F are control codes to an 8-bit terminal, so a glyph sent as one
            // could start a sequence instead of being drawn.
            EXPECT_FALSE(b >= 0x80 && b <= 0x9F) << code;
            EXPECT_FALSE(b < 0x20 || b == 0x7F) << code;
        }
    }
}

TEST(Charset, TheSetsOwnCharactersAndThePlainFallbacks) {
    ByteCharset latin9 = latin1Charset();
    // The table starts at byte 0x80, so 0xA4 is entry 0x24. The euro takes the place of the
    // currency sign there, and each set has a question mark for the other's character.
    latin9.upper[0xA4 - 0x80] = U'\u20AC';
    const struct {
        const char* utf8;
        std::string latin1;
        std::string latin9;
        std::string ascii;
    } cases[] = {
        {"\x1b[31;40mäÄöÖ", "\x1b[31;40m\xe4\xc4\xf6\xd6", "\x1b[31;40m\xe4\xc4\xf6\xd6",
         "\x1b[31;40maAoO"},
        {"× ·\u00a0", "\xd7 \xb7\xa0", "\xd7 \xb7\xa0", "x . "},
        {"€¤", "?\xa4", "\xa4?", "??"},
        {"█▀▄▌▐░▒▓■", "#########", "#########", "#########"},
        {"─═│║┌╔┼╬┘", "--||+++++", "--||+++++", "--||+++++"},
        {"←→↑↓☺", "<>^v?", "<>^v?", "<>^v?"},
    };
    for (const auto& c : cases) {
        OutputTranscoder one(latin1Charset()), nine(latin9), none{ByteCharset{}};
        EXPECT_EQ(one.encode(c.utf8), c.latin1) << c.utf8;
        EXPECT_EQ(nine.encode(c.utf8), c.latin9) << c.utf8;
        EXPECT_EQ(none.encode(c.utf8), c.ascii) << c.utf8;
    }
}

TEST(Charset, ACharacterSplitBetweenWritesAndMalformedBytes) {
    OutputTranscoder t(latin1Charset());
    // The lead byte is held back without output, and the next write completes it: C3 and A4
    // together are ä, which is E4 in Latin-1.
    EXPECT_EQ(t.encode("a\xc3"), "a");
    EXPECT_EQ(t.encode("\xa4z"), "\xe4z");
    EXPECT_EQ(t.encode("\xe2\x96"), "");
    EXPECT_EQ(t.encode("\x88"), "#");
    EXPECT_EQ(t.encode("\xa4"), "?");  // a continuation byte alone
    EXPECT_EQ(t.encode("\xc3"
                       "A"),
              "?A");  // a lead byte cut short
    EXPECT_EQ(t.encode("\xff\xfe"), "??");
}

TEST(Charset, TypedBytesBecomeUtf8AndControlsTypeNothing) {
    EXPECT_EQ(decodeInput(latin1Charset(), "P\xe4iv\xe4\r"), "P\xc3\xa4iv\xc3\xa4\r");
    // The escape sequence passes through, while 85 and 9B, controls in Latin-1, are dropped. The
    // literal is split because the a would otherwise be read as another hex digit.
    EXPECT_EQ(decodeInput(latin1Charset(),
                          "\x1b[A\x85\x9b"
                          "a"),
              "\x1b[Aa");
    // The empty set has no character for E4, so the byte types nothing.
    EXPECT_EQ(decodeInput(ByteCharset{}, "\xe4x"), "x");
}

}  // namespace
