// Keys of the line editor and the decoder that turns terminal input bytes into them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Decodes a byte stream: control bytes, UTF-8 characters, the usual xterm and VT escape
// sequences and the progressive keyboard protocol's `CSI ... u` form. Bytes of an unfinished
// sequence are held until more arrive or `flush` is called.
class KeyDecoder {
  public:
    // Decodes what `bytes` completes, appending the keys to `out`.
    void feed(std::string_view bytes, std::vector<Key>& out);
    // Ends an unfinished sequence after the timeout: a lone Esc is the Esc key, anything else is
    // refused once.
    void flush(std::vector<Key>& out);
    // Whether bytes of an unfinished sequence are held.
    bool pending() const { return !held_.empty(); }

  private:
    std::string held_;
};

}  // namespace console
