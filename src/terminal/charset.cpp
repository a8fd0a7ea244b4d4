/*
 * Converts text between UTF-8 and an 8-bit character set, with one path for each direction. For
 * output, the constructor turns the set's byte-to-character table round into a list sorted by
 * character; encode searches that list and asks plainFallback for what it lacks. For input,
 * decodeInput needs no such list, since the typed byte itself indexes the table. encode carries an
 * unfinished sequence from call to call, so one OutputTranscoder has to get the pieces of one
 * stream in order; decodeInput keeps no state.
 */
#include "terminal/charset.h"

#include <algorithm>

#include "console/utf8.h"

namespace console {

namespace {

// Letters and signs of code page 437 and Latin-1 with an ASCII look-alike.
constexpr std::pair<char32_t, char> kLookAlikes[] = {
    {U'\u00A0', ' '}, {U'\u00A1', '!'}, {U'\u00A2', 'c'}, {U'\u00A3', 'L'}, {U'\u00A5', 'Y'},
    {U'\u00AA', 'a'}, {U'\u00AB', '<'}, {U'\u00AC', '-'}, {U'\u00B0', 'o'}, {U'\u00B1', '+'},
    {U'\u00B2', '2'}, {U'\u00B5', 'u'}, {U'\u00B7', '.'}, {U'\u00BA', 'o'}, {U'\u00BB', '>'},
    {U'\u00BF', '?'}, {U'\u00C0', 'A'}, {U'\u00C1', 'A'}, {U'\u00C2', 'A'}, {U'\u00C3', 'A'},
    {U'\u00C4', 'A'}, {U'\u00C5', 'A'}, {U'\u00C6', 'A'}, {U'\u00C7', 'C'}, {U'\u00C8', 'E'},
    {U'\u00C9', 'E'}, {U'\u00CA', 'E'}, {U'\u00CB', 'E'}, {U'\u00CC', 'I'}, {U'\u00CD', 'I'},
    {U'\u00CE', 'I'}, {U'\u00CF', 'I'}, {U'\u00D1', 'N'}, {U'\u00D2', 'O'}, {U'\u00D3', 'O'},
    {U'\u00D4', 'O'}, {U'\u00D5', 'O'}, {U'\u00D6', 'O'}, {U'\u00D7', 'x'}, {U'\u00D8', 'O'},
    {U'\u00D9', 'U'}, {U'\u00DA', 'U'}, {U'\u00DB', 'U'}, {U'\u00DC', 'U'}, {U'\u00DD', 'Y'},
    {U'\u00DF', 's'}, {U'\u00E0', 'a'}, {U'\u00E1', 'a'}, {U'\u00E2', 'a'}, {U'\u00E3', 'a'},
    {U'\u00E4', 'a'}, {U'\u00E5', 'a'}, {U'\u00E6', 'a'}, {U'\u00E7', 'c'}, {U'\u00E8', 'e'},
    {U'\u00E9', 'e'}, {U'\u00EA', 'e'}, {U'\u00EB', 'e'}, {U'\u00EC', 'i'}, {U'\u00ED', 'i'},
    {U'\u00EE', 'i'}, {U'\u00EF', 'i'}, {U'\u00F1', 'n'}, {U'\u00F2', 'o'}, {U'\u00F3', 'o'},
    {U'\u00F4', 'o'}, {U'\u00F5', 'o'}, {U'\u00F6', 'o'}, {U'\u00F7', '/'}, {U'\u00F8', 'o'},
    {U'\u00F9', 'u'}, {U'\u00FA', 'u'}, {U'\u00FB', 'u'}, {U'\u00FC', 'u'}, {U'\u00FD', 'y'},
    {U'\u00FF', 'y'}, {U'\u0192', 'f'}, {U'\u2022', 'o'}, {U'\u203C', '!'}, {U'\u207F', 'n'},
    {U'\u2190', '<'}, {U'\u2191', '^'}, {U'\u2192', '>'}, {U'\u2193', 'v'}, {U'\u2194', '-'},
    {U'\u2195', '|'}, {U'\u21A8', '|'}, {U'\u2219', '.'}, {U'\u221A', 'v'}, {U'\u2264', '<'},
    {U'\u2265', '>'}, {U'\u2248', '~'}, {U'\u2261', '='}, {U'\u25A0', '#'}, {U'\u25AC', '-'},
    {U'\u25B2', '^'}, {U'\u25BA', '>'}, {U'\u25BC', 'v'}, {U'\u25C4', '<'}, {U'\u25CB', 'o'},
    {U'\u25D8', 'o'}, {U'\u25D9', 'o'},
};

}  // namespace

ByteCharset latin1Charset() {
    ByteCharset set;
    // 0xA0 lands in upper[32] and 0xFF in upper[127]; the 32 entries before them stay 0, which
    // means no character.
    for (char32_t c = 0xA0; c <= 0xFF; ++c) set.upper[c - 0x80] = c;
    return set;
}

char plainFallback(char32_t c) {
    if (c >= 0x2500 && c <= 0x257F) {
        // Box drawing: the horizontal and the vertical lines, every other piece a corner.
        constexpr char32_t horizontal[] = {0x2500, 0x2501, 0x2504, 0x2505, 0x2508,
                                           0x2509, 0x254C, 0x254D, 0x2550};
        constexpr char32_t vertical[] = {0x2502, 0x2503, 0x2506, 0x2507, 0x250A,
                                         0x250B, 0x254E, 0x254F, 0x2551};
        // For example, U+2550 gives '-', U+2551 gives '|', and U+2554, found in neither list,
        // gives '+'.
        if (std::find(std::begin(horizontal), std::end(horizontal), c) != std::end(horizontal))
            return '-';
        if (std::find(std::begin(vertical), std::end(vertical), c) != std::end(vertical))
            return '|';
        return '+';
    }
    if (c >= 0x2580 && c <= 0x259F) return '#';  // blocks and shades
    const auto* found = std::find_if(std::begin(kLookAlikes), std::end(kLookAlikes),
                                     [c](const auto& entry) { return entry.first == c; });
    return found != std::end(kLookAlikes) ? found->second : '?';
}

OutputTranscoder::OutputTranscoder(const ByteCharset& charset) {
    // The counter is an int because an unsigned char could never pass 0xFF and end the loop. A
    // character that the set has only at a byte below 0xA0 is left out, so encode shows its
    // fallback.
    for (int b = 0xA0; b <= 0xFF; ++b) {
        const char32_t c = charset.upper[static_cast<std::size_t>(b - 0x80)];
        if (c >= 0xA0) bytes_.emplace_back(c, static_cast<char>(b));
    }
    // encode's binary search relies on this order. If two bytes stand for one character, the lower
    // byte sorts first and is the one sent.
    std::sort(bytes_.begin(), bytes_.end());
}

std::string OutputTranscoder::encode(std::string_view utf8) {
    std::string out;
    // Taking the held bytes also empties pending_, so they are not put in front of a later call's
    // text again.
    std::string input = std::exchange(pending_, {});
    input += utf8;
    std::size_t i = 0;
    while (i < input.size()) {
        // A byte that no character starts with is replaced at once, alone; a character begun
        // is decoded whole, or kept for the next call when its rest is still to come.
        const auto lead = static_cast<unsigned char>(input[i]);
        if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) {
            out += '?';
            ++i;
            continue;
        }
        const Utf8Unit unit = decodeUtf8(std::string_view(input).substr(i));
        if (unit.length == 0) {  // the rest comes with the next call
            pending_ = input.substr(i);
            break;
        }
        // Stepping on before the validity test makes a malformed sequence count as used; otherwise
        // the loop would meet it again forever.
        i += unit.length;
        if (!unit.valid) {
            out += '?';
            continue;
        }
        const char32_t c = unit.value;
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // The search gives the first entry not below c, which may be a later character or the end,
        // hence both tests below. With Latin-1, U+00E4 gives byte 0xE4, while U+2500 is past the
        // end and becomes '-'.
        const auto found = std::lower_bound(
            bytes_.begin(), bytes_.end(), c,
            [](const auto& entry, char32_t wanted) { return entry.first < wanted; });
        out += found != bytes_.end() && found->first == c ? found->second : plainFallback(c);
    }
    return out;
}

std::string decodeInput(const ByteCharset& charset, std::string_view bytes) {
    std::string out;
    for (const char byte : bytes) {
        // Where char is signed, 0xE4 would be negative and pass for ASCII without this cast.
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            out += byte;
            continue;
        }
        const char32_t c = charset.upper[b - 0x80];
        // The test is on the character, not the byte: a set that puts U+20AC at 0x80 can have it
        // typed, though encode never sends that byte.
        if (c >= 0xA0) appendUtf8(out, c);
    }
    return out;
}

}  // namespace console
