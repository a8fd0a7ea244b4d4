// The keys of a typed text.
#include "console/key.h"

#include "console/cp437.h"
#include "console/utf8.h"

namespace console {

std::vector<Key> keysOfText(std::string_view utf8) {
    std::vector<Key> keys;
    while (!utf8.empty()) {
        const Utf8Unit unit = decodeUtf8(utf8);
        // Length 0 means the text ends inside a character; taking all that remains makes one key
        // of it and keeps the loop from running forever.
        const std::size_t length = unit.length == 0 ? utf8.size() : unit.length;
        const auto code = unit.valid ? cp437FromUnicode(unit.value) : std::nullopt;
        // A character the code page lacks is not dropped: it still yields one key.
        keys.push_back(code ? Key{KeyKind::Character, *code} : Key{KeyKind::Refused, 0});
        utf8.remove_prefix(length);
    }
    return keys;
}

}  // namespace console
