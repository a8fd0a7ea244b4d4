// The keys of the line editor: what a terminal's bytes, a line of the plain editions or a
// button of the page mean to the console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/cp437.h"
#include "console/utf8.h"

namespace console {

enum class KeyKind : std::uint8_t {
    Character,  // types `code`
    Enter,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    WordLeft,
    WordRight,
    EraseToEnd,
    EraseAll,
    Insert,
    Tab,
    Legend,
    Break,
    LineFeed,     // Ctrl+J: ignored
    FunctionKey,  // F1 to F12: ignored
    Refused,      // any other key: a beep
    Modifier,     // Shift, Ctrl, Alt, Meta or a lock key pressed alone: ends a pause, types nothing
};

struct Key {
    KeyKind kind = KeyKind::Refused;
    std::uint8_t code = 0;
    friend bool operator==(const Key&, const Key&) = default;
};

// The key that typing the UTF-8 unit at the start of `text` (not empty) gives: its code page
// 437 character, or a refused key for a character the code page lacks and for a malformed
// sequence; `used` is how many bytes it took, 0 when the unit is cut short by the end of `text`.
inline Key keyOfCharacter(std::string_view text, std::size_t& used) {
    const Utf8Unit unit = decodeUtf8(text);
    used = unit.length;
    const auto code = unit.valid ? cp437FromUnicode(unit.value) : std::nullopt;
    return code ? Key{KeyKind::Character, *code} : Key{KeyKind::Refused, 0};
}

}  // namespace console
