// Code page 437: the console's 8-bit character set, its Unicode glyphs, and the compile-time
// conversion of the game's UTF-8 source texts into code page 437 codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/utf8.h"

namespace console {

// A text as the console holds it: a sequence of 8-bit code page 437 codes.
using Text = std::string;

// The Unicode code point that each code page 437 code shows as.
inline constexpr std::array<char32_t, 256> kCp437Glyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// Whether a code shows as a blank: the space, and 0 and 255, whose glyphs are blank too.
constexpr bool isBlank(std::uint8_t code) {
    return code == ' ' || code == 0 || code == 255;
}

// Whether a code is one of the shades, box-drawing glyphs and blocks (░ to ▀), which decorate
// rather than say anything.
constexpr bool isDecoration(std::uint8_t code) {
    return code >= 0xB0 && code <= 0xDF;
}

// The code page 437 code of a Unicode character, if the code page has it. Codes 0 to 31 and 127
// are reached only through their glyphs; the control characters themselves have no code here.
constexpr std::optional<std::uint8_t> cp437FromUnicode(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<std::uint8_t>(c);
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    for (int code = 1; code < 256; ++code) {
        if (code >= 0x20 && code < 0x7F) continue;
        if (kCp437Glyphs[static_cast<std::size_t>(code)] == c)
            return static_cast<std::uint8_t>(code);
    }
    return std::nullopt;
}

// The UTF-8 bytes of the glyph that a code page 437 code shows as.
std::string_view glyphUtf8(std::uint8_t code);

// Converts a code page 437 text to UTF-8, each code as its glyph.
std::string toUtf8(std::string_view cp437);

// Converts UTF-8 to code page 437 at run time; a character the code page lacks, or a malformed
// sequence, becomes '?'.
Text fromUtf8(std::string_view utf8);

namespace detail {

// A string literal held as a template argument.
template <std::size_t N>
struct FixedString {
    char bytes[N]{};
    consteval FixedString(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
};

// The code page 437 form of a literal, computed by the compiler.
template <std::size_t N>
struct EncodedText {
    char bytes[N]{};
    std::size_t size = 0;
};

// Decodes UTF-8 and maps every character to code page 437; an unmappable or malformed text
// does not compile.
template <std::size_t N>
consteval EncodedText<N> encodeCp437(const FixedString<N>& s) {
    EncodedText<N> out;
    std::size_t i = 0;
    const std::size_t end = N - 1;  // the literal's terminating NUL is not part of the text
    while (i < end) {
        const Utf8Unit unit = decodeUtf8(std::string_view(s.bytes + i, end - i));
        if (!unit.valid) throw "text is not valid UTF-8";
        i += unit.length;
        const auto code = cp437FromUnicode(unit.value);
        if (!code) throw "character missing from code page 437";
        out.bytes[out.size++] = static_cast<char>(*code);
    }
    return out;
}

template <FixedString S>
inline constexpr auto kEncoded = encodeCp437(S);

}  // namespace detail

// "Kiitos..."_cp is the code page 437 text of a UTF-8 literal, converted at compile time.
template <detail::FixedString S>
constexpr std::string_view operator""_cp() {
    return {detail::kEncoded<S>.bytes, detail::kEncoded<S>.size};
}

}  // namespace console
