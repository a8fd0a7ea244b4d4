/*
 * Converts code page 437 to UTF-8 through a glyph table built on first use, and UTF-8 back by
 * decoding one unit at a time.
 */
#include "console/cp437.h"

namespace console {

namespace {

// The UTF-8 glyph of every code, built once.
struct GlyphTable {
    // Each code owns four bytes, the longest UTF-8 form, so code 65 starts at offset 260.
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
    // The view points into the static table, so it outlives the call; its length, not a
    // terminator, ends it.
    return {t.bytes.data() + static_cast<std::size_t>(code) * 4, t.length[code]};
}

std::string toUtf8(std::string_view cp437) {
    std::string out;
    for (char c : cp437) out += glyphUtf8(static_cast<std::uint8_t>(c));
    return out;
}

Text fromUtf8(std::string_view utf8) {
    Text out;
    while (!utf8.empty()) {
        const Utf8Unit unit = decodeUtf8(utf8);
        // A unit of length 0 would never shorten the input, so the whole rest is consumed as one
        // unit and the loop ends.
        const std::size_t length = unit.length > 0 ? unit.length : utf8.size();
        const auto code = unit.valid ? cp437FromUnicode(unit.value) : std::nullopt;
        out += code ? static_cast<char>(*code) : '?';
        utf8.remove_prefix(length);
    }
    return out;
}

}  // namespace console
