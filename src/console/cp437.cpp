#include "console/cp437.h"

namespace console {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// The UTF-8 glyph of every code, built once.
struct GlyphTable {
    std::array<char, 4 * 256> bytes{};
    std::array<std::uint8_t, 256> length{};
    GlyphTable() {
        for (int code = 0; code < 256; ++code) {
            std::string s;
            appendUtf8(s, kCp437Glyphs[static_cast<std::size_t>(code)]);
            for (std::size_t i = 0; i < s.size(); ++i)
                bytes[static_cast<std::size_t>(code) * 4 + i] = s[i];
            length[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(s.size());
        }
    }
};

const GlyphTable& glyphTable() {
    static const GlyphTable table;
    return table;
}

}  // namespace

std::string_view glyphUtf8(std::uint8_t code) {
    const GlyphTable& t = glyphTable();
    return {t.bytes.data() + static_cast<std::size_t>(code) * 4, t.length[code]};
}

std::string toUtf8(std::string_view cp437) {
    std::string out;
    for (char c : cp437) out += glyphUtf8(static_cast<std::uint8_t>(c));
    return out;
}

Text fromUtf8(std::string_view utf8) {
    Text out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : 3;
        char32_t c = extra == 0   ? b
                     : extra == 1 ? (b & 0x1F)
                     : extra == 2 ? (b & 0x0F)
                                  : (b & 0x07);
        ++i;
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        const auto code = cp437FromUnicode(c);
        out += code ? static_cast<char>(*code) : '?';
    }
    return out;
}

}  // namespace console
