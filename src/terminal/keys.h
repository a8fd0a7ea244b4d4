// The decoder that turns a terminal's input bytes into the keys of the line editor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "console/ticks.h"

namespace console {

// The bytes that a terminal says one of its keys sends (its terminfo entry, say), and the key.
struct KeyForm {
    std::string bytes;
    KeyKind kind;
    friend bool operator==(const KeyForm&, const KeyForm&) = default;
};

// Decodes a byte stream: control bytes, UTF-8 characters, the escape sequences of the xterm,
// rxvt and st families and the VT220, the progressive keyboard protocol's `CSI ... u` form, and
// the terminal's own forms it was given. A form it does not know is refused once. Bytes of an
// unfinished sequence are held until more arrive or their time is up: then a lone Esc is the
// Esc key and anything else is refused once.
class KeyDecoder {
  public:
    KeyDecoder() = default;
    // Also understands `terminalForms`, before its own. Only forms of three bytes or more that
    // begin with Esc are taken, so that no plain byte or control key changes its meaning.
    explicit KeyDecoder(const std::vector<KeyForm>& terminalForms);

    // How long the rest of an escape sequence may take to arrive after its first bytes.
    static constexpr Nanos kSequenceTimeout = 50'000'000;

    // Decodes what `bytes`, arrived at `now`, completes, appending the keys to `out`. Held bytes
    // whose time was up before `now` are a key of their own first: later bytes are not joined
    // to them.
    void feed(std::string_view bytes, Nanos now, std::vector<Key>& out);
    // Ends held bytes whose time is up at `now`.
    void expire(Nanos now, std::vector<Key>& out);
    // Ends held bytes at once.
    void flush(std::vector<Key>& out);
    // When held bytes become a key unless more arrive; none when nothing is held.
    std::optional<Nanos> deadline() const;
    // Whether bytes of an unfinished sequence are held.
    bool pending() const { return !held_.empty(); }

  private:
    std::vector<KeyForm> terminalForms_;
    std::string held_;
    Nanos heldSince_ = 0;  // when the held bytes arrived
};

}  // namespace console
