// The game's output and the typed keys in a terminal that speaks an 8-bit character set
// instead of UTF-8: UTF-8 turned into the set's bytes, with plain ASCII for what it lacks, and
// the set's typed bytes turned into UTF-8.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace console {

// An 8-bit character set: the Unicode character that each byte from 0x80 to 0xFF stands for
// (0 where it stands for none); bytes below 0x80 are ASCII.
struct ByteCharset {
    std::array<char32_t, 128> upper{};
};

// ISO 8859-1 (Latin-1), for the tests and as an example of a set.
ByteCharset latin1Charset();

// The plain ASCII character shown in place of a character that a set lacks: box drawing as
// '-', '|' and '+', block elements as '#', letters without their accents, arrows as '<', '>',
// '^' and 'v', anything else as '?'.
char plainFallback(char32_t character);

class OutputTranscoder {
  public:
    explicit OutputTranscoder(const ByteCharset& charset);
    // The set's bytes for UTF-8 text: ASCII as it is, every other character as the set's byte
    // for it from 0xA0 to 0xFF or else its plain fallback. No byte from 0x80 to 0x9F is ever
    // produced: terminals in an 8-bit set take those as controls. A character split between
    // two calls is completed by the second; a malformed sequence shows as '?'.
    std::string encode(std::string_view utf8);

  private:
    std::vector<std::pair<char32_t, char>> bytes_;  // sorted by character
    std::string pending_;                           // the start of a split character
};

// The UTF-8 for bytes typed in the set; a byte that stands for no character, or for a control
// from 0x80 to 0x9F, types nothing.
std::string decodeInput(const ByteCharset& charset, std::string_view bytes);

}  // namespace console
