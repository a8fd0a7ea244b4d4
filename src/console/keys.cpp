#include "console/keys.h"

#include <algorithm>
#include <array>
#include <optional>

#include "console/cp437.h"

namespace console {

namespace {

Key key(KeyKind kind) {
    return Key{kind, 0};
}
Key character(std::uint8_t code) {
    return Key{KeyKind::Character, code};
}

// The key of a single control byte or DEL.
Key controlKey(unsigned char b) {
    switch (b) {
        case 0x01:
            return character(1);  // Ctrl+A
        case 0x02:
            return key(KeyKind::WordLeft);
        case 0x03:
            return key(KeyKind::Break);
        case 0x04:
            return character(4);  // Ctrl+D
        case 0x05:
            return key(KeyKind::EraseToEnd);
        case 0x06:
            return key(KeyKind::WordRight);
        case 0x08:
            return key(KeyKind::Backspace);
        case 0x09:
            return key(KeyKind::Tab);
        case 0x0A:
            return key(KeyKind::LineFeed);  // Ctrl+J
        case 0x0B:
            return key(KeyKind::Home);  // Ctrl+K
        case 0x0D:
            return key(KeyKind::Enter);
        case 0x0E:
            return key(KeyKind::End);  // Ctrl+N
        case 0x0F:
            return character(15);  // Ctrl+O
        case 0x10:
            return character(16);  // Ctrl+P
        case 0x11:
            return character(17);  // Ctrl+Q
        case 0x12:
            return key(KeyKind::Insert);  // Ctrl+R
        case 0x13:
            return character(19);  // Ctrl+S
        case 0x14:
            return key(KeyKind::Legend);  // Ctrl+T
        case 0x15:
            return key(KeyKind::EraseAll);  // Ctrl+U
        case 0x16:
        case 0x17:
        case 0x18:
        case 0x19:
        case 0x1A:
            return character(b);  // Ctrl+V to Ctrl+Z
        case 0x1C:
            return key(KeyKind::Right);  // Ctrl+backslash
        case 0x1D:
            return key(KeyKind::Left);  // Ctrl+]
        case 0x7F:
            return key(KeyKind::Backspace);
        default:
            return key(KeyKind::Refused);  // Ctrl+@, Ctrl+G, Ctrl+L, Ctrl+^, Ctrl+_
    }
}

// The numbers of a CSI sequence's parameters: fields split by ';', each split into sub-fields by
// ':' (the progressive keyboard protocol's alternates and event type). -1 is an empty one.
struct CsiParams {
    static constexpr std::size_t kFields = 3;
    static constexpr std::size_t kSubFields = 3;
    std::array<std::array<int, kSubFields>, kFields> value{};
    std::array<std::size_t, kFields> subFields{};  // how many sub-fields each field has
    std::size_t fields = 0;

    int at(std::size_t field, std::size_t sub = 0) const {
        return field < fields && sub < subFields[field] ? value[field][sub] : -1;
    }
};

// Splits the parameter bytes; none when they hold anything but digits, ';' and ':' or more
// fields than any key sequence has.
std::optional<CsiParams> splitParams(std::string_view params) {
    CsiParams p;
    for (auto& field : p.value) field.fill(-1);
    if (params.empty()) return p;
    p.fields = 1;
    p.subFields[0] = 1;
    for (char c : params) {
        const std::size_t f = p.fields - 1;
        int& slot = p.value[f][p.subFields[f] - 1];
        if (c >= '0' && c <= '9') {
            if (slot < 0) slot = 0;
            if (slot < 10000000) slot = slot * 10 + (c - '0');
        } else if (c == ';' && p.fields < CsiParams::kFields) {
            p.subFields[p.fields++] = 1;
        } else if (c == ':' && p.subFields[f] < CsiParams::kSubFields) {
            ++p.subFields[f];
        } else {
            return std::nullopt;
        }
    }
    return p;
}

// The modifier bits of the protocols' modifier parameter (1 + the bits; absent is none).
constexpr int kShift = 1, kCtrl = 4;  // the others (Alt 2, Super 8, ...) make any key refused
constexpr int kLockBits = 64 | 128;   // Caps Lock and Num Lock do not change a key

int modifierBits(const CsiParams& p) {
    const int m = p.at(1);
    return m > 1 ? (m - 1) & ~kLockBits : 0;
}

// The progressive keyboard protocol's code of a key that types nothing on its own: the lock
// keys, Shift, Control, Alt, Super, Hyper and Meta on both sides, and the level shifts.
bool isModifierCode(int code) {
    return (code >= 57358 && code <= 57360) || (code >= 57441 && code <= 57454);
}

// The key of `CSI code[:alternates] [; modifiers[:event] [; text]] u`: the same key that the
// legacy sequences or bytes of that key give.
Key progressiveKey(const CsiParams& p) {
    const int code = p.at(0);
    const int bits = modifierBits(p);
    if (isModifierCode(code)) return key(KeyKind::Modifier);
    if (code < 0) return key(KeyKind::Refused);
    const bool ctrl = (bits & kCtrl) != 0;
    const bool shift = (bits & kShift) != 0;
    if ((bits & ~(kShift | kCtrl)) != 0) return key(KeyKind::Refused);  // Alt, Super, ...
    // The keypad, which the protocol tells from the main keys.
    if (code >= 57399 && code <= 57408)
        return character(static_cast<std::uint8_t>('0' + code - 57399));
    switch (code) {
        case 57409:
            return character('.');
        case 57410:
            return character('/');
        case 57411:
            return character('*');
        case 57412:
            return character('-');
        case 57413:
            return character('+');
        case 57414:
            return key(KeyKind::Enter);
        case 57415:
            return character('=');
        case 57416:
            return character(',');
        case 57417:
            return key(ctrl ? KeyKind::WordLeft : KeyKind::Left);
        case 57418:
            return key(ctrl ? KeyKind::WordRight : KeyKind::Right);
        case 57423:
            return key(KeyKind::Home);
        case 57424:
            return key(ctrl ? KeyKind::EraseToEnd : KeyKind::End);
        case 57425:
            return key(KeyKind::Insert);
        case 57426:
            return key(KeyKind::Delete);
        default:
            break;
    }
    if (code >= 57376 && code <= 57398) return key(KeyKind::FunctionKey);  // F13 to F35
    if (code >= 57344) return key(KeyKind::Refused);  // media keys and the like
    // Keys that send a control byte in the legacy encoding, with or without Ctrl.
    if (code == 13 || code == 9 || code == 127 || code == 8 || code == 27)
        return controlKey(static_cast<unsigned char>(code == 27 ? 0x15 : code));
    if (ctrl) {
        if (code >= 'a' && code <= 'z')
            return controlKey(static_cast<unsigned char>(code - 'a' + 1));
        if (code >= '@' && code <= '_') return controlKey(static_cast<unsigned char>(code - '@'));
        return key(KeyKind::Refused);
    }
    // A character: the text it types when the terminal says it, else the shifted alternate.
    int typed = p.at(2) >= 0 ? p.at(2) : code;
    if (p.at(2) < 0 && shift) {
        if (p.at(0, 1) >= 0)
            typed = p.at(0, 1);
        else if (code >= 'a' && code <= 'z')
            typed = code - 'a' + 'A';
    }
    if (typed < 0x20 || typed == 0x7F) return key(KeyKind::Refused);
    const auto cp = cp437FromUnicode(static_cast<char32_t>(typed));
    return cp ? character(*cp) : key(KeyKind::Refused);
}

// The key of a CSI sequence with its parameter bytes and final byte; none for a key's release
// or repeat, which the progressive keyboard protocol reports as an event type.
std::optional<Key> csiKey(std::string_view params, char final) {
    const std::optional<CsiParams> split = splitParams(params);
    if (!split) return key(KeyKind::Refused);
    const CsiParams& p = *split;
    const int event = p.at(1, 1);
    if (event == 2 || event == 3) return std::nullopt;
    if (final == 'u') return progressiveKey(p);
    // The legacy forms: "n" or "n;m" (m the xterm modifier: 5 is Ctrl), with no alternates.
    if (p.fields > 2 || p.subFields[0] > 1 || p.subFields[1] > 2) return key(KeyKind::Refused);
    const int first = std::max(p.at(0), 0);
    const int modifier = std::max(p.at(1), 0);
    const bool ctrl = modifier == 5;
    const bool unmodified = modifier == 0 || modifier == 1;
    switch (final) {
        case 'C':
            return ctrl         ? key(KeyKind::WordRight)
                   : unmodified ? key(KeyKind::Right)
                                : key(KeyKind::Refused);
        case 'D':
            return ctrl         ? key(KeyKind::WordLeft)
                   : unmodified ? key(KeyKind::Left)
                                : key(KeyKind::Refused);
        case 'H':
            return unmodified ? key(KeyKind::Home) : key(KeyKind::Refused);
        case 'F':
            return ctrl         ? key(KeyKind::EraseToEnd)
                   : unmodified ? key(KeyKind::End)
                                : key(KeyKind::Refused);
        case 'P':
        case 'Q':
        case 'R':
        case 'S':  // F1 to F4 in the CSI form with modifiers
            return key(KeyKind::FunctionKey);
        case '~':
            switch (first) {
                case 1:
                case 7:
                    return unmodified ? key(KeyKind::Home) : key(KeyKind::Refused);
                case 4:
                case 8:
                    return ctrl         ? key(KeyKind::EraseToEnd)
                           : unmodified ? key(KeyKind::End)
                                        : key(KeyKind::Refused);
                case 2:
                    return unmodified ? key(KeyKind::Insert) : key(KeyKind::Refused);
                case 3:
                    return unmodified ? key(KeyKind::Delete) : key(KeyKind::Refused);
                case 11:
                case 12:
                case 13:
                case 14:
                case 15:
                case 17:
                case 18:
                case 19:
                case 20:
                case 21:
                case 23:
                case 24:
                    return key(KeyKind::FunctionKey);  // F1 to F12
                default:
                    return key(KeyKind::Refused);
            }
        default:
            return key(KeyKind::Refused);
    }
}

// The key of an SS3 sequence (ESC O x).
Key ss3Key(char final) {
    switch (final) {
        case 'C':
            return key(KeyKind::Right);
        case 'D':
            return key(KeyKind::Left);
        case 'H':
            return key(KeyKind::Home);
        case 'F':
            return key(KeyKind::End);
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return key(KeyKind::FunctionKey);  // F1 to F4
        default:
            return key(KeyKind::Refused);
    }
}

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// One UTF-8 unit from the front of `s` (which starts with a byte of 0x80 or more): a
// well-formed character, or a malformed sequence taken whole so that it is refused once. A
// malformed sequence is a lead byte that no character starts with (a continuation byte, C0, C1,
// F5 to FF) with up to three continuation bytes after it; or a lead byte whose continuation
// bytes are out of its range (an overlong form, a surrogate, a value past U+10FFFF), with as
// many continuation bytes as the lead announces; or a lead byte cut short by a byte that is no
// continuation, which is then left for the next key. Length 0: more bytes are needed.
struct Utf8Unit {
    std::size_t length = 0;
    bool valid = false;
    char32_t value = 0;
};

Utf8Unit utf8Unit(std::string_view s) {
    const auto b = static_cast<unsigned char>(s[0]);
    std::size_t length = 4;                 // what the lead announces
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    bool lead = true;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;   // below: overlong
        if (b == 0xED) high = 0x9F;  // above: surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        if (b == 0xF0) low = 0x90;   // below: overlong
        if (b == 0xF4) high = 0x8F;  // above: past U+10FFFF
    } else {
        lead = false;
    }
    bool valid = lead;
    char32_t value = b & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    std::size_t used = 1;
    while (used < length) {
        if (used >= s.size()) return {};
        const auto c = static_cast<unsigned char>(s[used]);
        if (!isContinuation(c)) return Utf8Unit{used, false, 0};
        if (used == 1 && (c < low || c > high)) valid = false;
        value = (value << 6) | (c & 0x3F);
        ++used;
    }
    return Utf8Unit{used, valid, valid ? value : 0};
}

// Decodes one key from the front of `s`; returns the bytes used, or 0 when more are needed.
std::size_t decodeOne(std::string_view s, std::vector<Key>& out) {
    const auto b = static_cast<unsigned char>(s[0]);
    if (b == 0x1B) {
        if (s.size() < 2) return 0;
        const char second = s[1];
        if (second == '[') {
            // CSI: parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F, a final byte 0x40-0x7E.
            std::size_t i = 2;
            // The Linux console's function keys: ESC [ [ A to E.
            if (i < s.size() && s[i] == '[') {
                if (s.size() < 4) return 0;
                out.push_back(key(KeyKind::FunctionKey));
                return 4;
            }
            while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x20 &&
                   static_cast<unsigned char>(s[i]) <= 0x3F)
                ++i;
            if (i >= s.size()) {
                if (s.size() > 64) {  // an endless parameter run is garbage: refuse it
                    out.push_back(key(KeyKind::Refused));
                    return s.size();
                }
                return 0;
            }
            const auto final = static_cast<unsigned char>(s[i]);
            if (final < 0x40 || final > 0x7E) {
                // Not a valid sequence: refuse the introducer and go on with the odd byte.
                out.push_back(key(KeyKind::Refused));
                return i;
            }
            const std::string_view params = s.substr(2, i - 2);
            bool intermediates = false;
            for (char c : params)
                if (static_cast<unsigned char>(c) < 0x30) intermediates = true;
            if (intermediates) {
                out.push_back(key(KeyKind::Refused));
            } else if (const std::optional<Key> k = csiKey(params, static_cast<char>(final))) {
                out.push_back(*k);
            }
            return i + 1;
        }
        if (second == 'O') {
            if (s.size() < 3) return 0;
            const auto final = static_cast<unsigned char>(s[2]);
            if (final < 0x20 || final > 0x7E) {
                out.push_back(key(KeyKind::Refused));
                return 2;
            }
            out.push_back(ss3Key(static_cast<char>(final)));
            return 3;
        }
        if (second == 0x1B) {
            // Esc pressed twice: the first is a key of its own.
            out.push_back(key(KeyKind::EraseAll));
            return 1;
        }
        // Alt with a key (ESC followed by the key's bytes): refused once, together with a
        // following multi-byte character, well-formed or not. What a broken one did not take
        // (an Enter, say) is the next key.
        std::size_t used = 2;
        if (static_cast<unsigned char>(second) >= 0x80) {
            const Utf8Unit unit = utf8Unit(s.substr(1));
            if (unit.length == 0) return 0;
            used = 1 + unit.length;
        }
        out.push_back(key(KeyKind::Refused));
        return used;
    }
    if (b < 0x20 || b == 0x7F) {
        out.push_back(controlKey(b));
        return 1;
    }
    if (b < 0x80) {
        out.push_back(character(b));
        return 1;
    }
    // UTF-8: a character, or a malformed sequence refused once.
    const Utf8Unit unit = utf8Unit(s);
    if (unit.length == 0) return 0;
    const auto code = unit.valid ? cp437FromUnicode(unit.value) : std::nullopt;
    out.push_back(code ? character(*code) : key(KeyKind::Refused));
    return unit.length;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<Key>& out) {
    held_.append(bytes);
    std::size_t start = 0;
    while (start < held_.size()) {
        const std::size_t used = decodeOne(std::string_view(held_).substr(start), out);
        if (used == 0) break;
        start += used;
    }
    held_.erase(0, start);
}

void KeyDecoder::flush(std::vector<Key>& out) {
    if (held_.empty()) return;
    out.push_back(held_ == "\x1b" ? key(KeyKind::EraseAll) : key(KeyKind::Refused));
    held_.clear();
}

}  // namespace console
