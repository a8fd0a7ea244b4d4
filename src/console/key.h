// The keys of the line editor: what a terminal's bytes, a line of the plain editions or a
// button of the page mean to the console.
#pragma once

#include <cstdint>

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

}  // namespace console
