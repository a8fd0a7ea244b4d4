// The key decoder on its own, fed a stream built from pieces whose keys are known: characters,
// control keys, escape sequences of the xterm, rxvt and st families, the progressive keyboard
// protocol's forms and malformed UTF-8 of every kind, split into reads at arbitrary points. Every
// malformed piece is refused exactly once, nothing of it is typed, and the key after it comes out
// as it would alone; how the stream is split changes nothing.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "terminal/keys.h"

namespace {

using console::Key;
using console::KeyKind;
using fuzzing::check;

struct Piece {
    const char* bytes;
    Key key;
    bool malformed;      // ends in a way that would absorb continuation bytes that follow
    bool noKey = false;  // gives no key at all (a key's release in the keyboard protocol)
};

constexpr Key refused{KeyKind::Refused, 0};
constexpr Key typed(std::uint8_t code) {
    return Key{KeyKind::Character, code};
}
constexpr Key of(KeyKind kind) {
    return Key{kind, 0};
}

const std::array kPieces = {
    Piece{"a", typed('a'), false},
    Piece{"7", typed('7'), false},
    Piece{"\r", of(KeyKind::Enter), false},
    Piece{"\x7f", of(KeyKind::Backspace), false},
    Piece{"\x03", of(KeyKind::Break), false},
    Piece{"\x13", typed(19), false},
    Piece{"\xc3\xa4", typed(132), false},
    Piece{"\xe2\x96\x88", typed(219), false},
    Piece{"\xc2\xa0", typed(255), false},
    Piece{"\xe2\x82\xac", refused, false},  // a character the code page lacks
    Piece{"\xf0\x9f\x98\x80", refused, false},
    Piece{"\x1b[D", of(KeyKind::Left), false},
    Piece{"\x1bOH", of(KeyKind::Home), false},
    Piece{"\x1b[3~", of(KeyKind::Delete), false},
    Piece{"\x1b[1;5C", of(KeyKind::WordRight), false},
    Piece{"\x1b[200~", refused, false},
    // The rxvt and st families.
    Piece{"\x1bOd", of(KeyKind::WordLeft), false},
    Piece{"\x1b[8^", of(KeyKind::EraseToEnd), false},
    Piece{"\x1b[3$", refused, false},
    Piece{"\x1b[8@", refused, false},
    Piece{"\x1b[4h", of(KeyKind::Insert), false},
    Piece{"\x1b[P", of(KeyKind::Delete), false},
    Piece{"\x1b[J", of(KeyKind::EraseToEnd), false},
    Piece{"\x1bx", refused, false},
    Piece{"\x1b\xc3\xa4", refused, false},
    Piece{"\x1b\x1b[C", of(KeyKind::EraseAll), false},  // then Right: see below
    // The progressive keyboard protocol's forms.
    Piece{"\x1b[97u", typed('a'), false},
    Piece{"\x1b[97;2u", typed('A'), false},
    Piece{"\x1b[49:33;2u", typed('!'), false},
    Piece{"\x1b[228;;228u", typed(132), false},
    Piece{"\x1b[116;5u", of(KeyKind::Legend), false},
    Piece{"\x1b[13u", of(KeyKind::Enter), false},
    Piece{"\x1b[57441;2u", of(KeyKind::Modifier), false},
    Piece{"\x1b[57441;1:3u", refused, false, true},
    Piece{"\x1b[97;1:2u", refused, false, true},
    Piece{"\x1b[97;3u", refused, false},
    Piece{"\x1b[99999999;1u", refused, false},
    Piece{"\x1b[1;2;3;4u", refused, false},
    Piece{"\x1b[1;5R", of(KeyKind::FunctionKey), false},  // Ctrl+F3
    Piece{"\xc0\xaf", refused, true},
    Piece{"\xc1\x81", refused, true},
    Piece{"\xe0\x80\xaf", refused, true},
    Piece{"\xf0\x82\x8c\x82", refused, true},
    Piece{"\xed\xa0\x80", refused, true},
    Piece{"\xf4\x90\x80\x80", refused, true},
    Piece{"\xf5\x80", refused, true},
    Piece{"\xff", refused, true},
    Piece{"\x80", refused, true},
    Piece{"\xbf\xbf", refused, true},
    Piece{"\xc3", refused, true},
    Piece{"\xe2\x96", refused, true},
    Piece{"\xf0\x9f\x98", refused, true},
    Piece{"\x1b\xc3", refused, true},
    Piece{"\x1b\xc0\xaf", refused, true},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each input byte picks a piece (low bits) and whether a read ends after it (high bit).
    std::string stream;
    std::vector<std::size_t> splits;
    std::vector<Key> expected;
    bool lastMalformed = false;
    for (std::size_t i = 0; i < size; ++i) {
        const Piece& piece = kPieces[(data[i] & 0x7F) % kPieces.size()];
        // A malformed piece would take a following continuation byte as its own, and one cut
        // short would be completed by it: a plain letter keeps such neighbours apart.
        if (lastMalformed && (static_cast<unsigned char>(piece.bytes[0]) & 0xC0) == 0x80) {
            stream += 'a';
            expected.push_back(typed('a'));
        }
        stream += piece.bytes;
        if (!piece.noKey) expected.push_back(piece.key);
        if (piece.key == of(KeyKind::EraseAll)) expected.push_back(of(KeyKind::Right));
        lastMalformed = piece.malformed;
        if (data[i] & 0x80) splits.push_back(stream.size());
    }
    // A piece cut short at the very end waits for the timeout, which refuses it once.
    console::KeyDecoder decoder;
    std::vector<Key> keys;
    std::size_t start = 0;
    splits.push_back(stream.size());
    for (std::size_t end : splits) {
        decoder.feed(std::string_view(stream).substr(start, end - start), 0, keys);
        start = end;
    }
    decoder.flush(keys);
    check(keys.size() == expected.size(), "a piece gave more or fewer keys than alone");
    for (std::size_t i = 0; i < keys.size(); ++i)
        check(keys[i] == expected[i], "a key differs from the piece's own");
    return 0;
}
