// UTF-8: the one decoder of the console (typed keys, the game's source texts, the notices) and
// the encoder of code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// One UTF-8 unit from the front of a text: a well-formed character, or a malformed sequence
// taken whole so that a reader can refuse it once. `length` 0: more bytes are needed.
struct Utf8Unit {
    std::size_t length = 0;
    bool valid = false;
    char32_t value = 0;
};

// Decodes the unit at the front of `s` (not empty). A byte below 0x80 is a character of its
// own. A malformed sequence is a lead byte that no character starts with (a continuation byte,
// C0, C1, F5 to FF) with up to three continuation bytes after it; or a lead byte whose
// continuation bytes are out of its range (an overlong form, a surrogate, a value past
// U+10FFFF), with as many continuation bytes as the lead announces; or a lead byte cut short by
// a byte that is no continuation, which is then left for the next unit.
constexpr Utf8Unit decodeUtf8(std::string_view s) {
    const auto b = static_cast<unsigned char>(s[0]);
    if (b < 0x80) return Utf8Unit{1, true, b};
    std::size_t length = 4;                 // what the lead announces
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    bool lead = true;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;   // below: overlong
        if (b == 0xED) high = 0x9F;  // above: surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        if (b == 0xF0) low = 0x90;   // below: overlong
        if (b == 0xF4) high = 0x8F;  // above: past U+10FFFF
    } else {
        lead = false;
    }
    bool valid = lead;
    char32_t value = b & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    std::size_t used = 1;
    while (used < length) {
        if (used >= s.size()) return {};
        const auto c = static_cast<unsigned char>(s[used]);
        if ((c & 0xC0) != 0x80) return Utf8Unit{used, false, 0};
        if (used == 1 && (c < low || c > high)) valid = false;
        value = (value << 6) | (c & 0x3F);
        ++used;
    }
    return Utf8Unit{used, valid, valid ? value : 0};
}

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t c);

}  // namespace console
