#include "terminal/keys.h"

#include <algorithm>
#include <array>
#include <optional>

#include "console/cp437.h"
#include "console/utf8.h"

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

// What a key named by the terminals' sequences does unmodified and with Ctrl. Any other
// modifier (Shift, Alt, Ctrl with Shift, ...) makes it refused, except that a function key is
// ignored with any.
struct NamedKey {
    KeyKind plain;
    KeyKind ctrl;
};
constexpr NamedKey kLeftKey{KeyKind::Left, KeyKind::WordLeft};
constexpr NamedKey kRightKey{KeyKind::Right, KeyKind::WordRight};
constexpr NamedKey kHomeKey{KeyKind::Home, KeyKind::Refused};
constexpr NamedKey kEndKey{KeyKind::End, KeyKind::EraseToEnd};
constexpr NamedKey kInsertKey{KeyKind::Insert, KeyKind::Refused};
constexpr NamedKey kDeleteKey{KeyKind::Delete, KeyKind::Refused};
constexpr NamedKey kFunctionKey{KeyKind::FunctionKey, KeyKind::FunctionKey};
constexpr NamedKey kOtherKey{KeyKind::Refused, KeyKind::Refused};  // Up, Down, Page Up, ...

// The modifier bits of the xterm modifier parameter (1 + the bits) and of rxvt's endings.
constexpr std::uint8_t kShiftBit = 1, kCtrlBit = 4;

KeyKind withModifiers(const NamedKey& named, int bits) {
    if (named.plain == KeyKind::FunctionKey) return KeyKind::FunctionKey;
    if (bits == 0) return named.plain;
    if (bits == kCtrlBit) return named.ctrl;
    return KeyKind::Refused;
}

// The CSI forms, `CSI [number] [; modifier] final`. `number` is the first parameter the form
// carries: kAbsent for none, kAbsentOrOne for the xterm letters, which carry a 1 only when a
// modifier follows. `bits` are the modifiers the form itself stands for.
constexpr std::int8_t kAbsent = -1, kAbsentOrOne = 0;
struct CsiForm {
    char final;
    std::int8_t number;
    NamedKey key;
    std::uint8_t bits = 0;
};
constexpr CsiForm kCsiForms[] = {
    // st: Ins, Del and Ctrl+End as the VT100 editing sequences (before the xterm letters, so
    // that its Del is not taken for F1).
    {'h', 4, kInsertKey},
    {'P', kAbsent, kDeleteKey},
    {'J', kAbsent, kEndKey, kCtrlBit},
    // rxvt: Shift with the arrow keys.
    {'a', kAbsent, kOtherKey, kShiftBit},
    {'b', kAbsent, kOtherKey, kShiftBit},
    {'c', kAbsent, kRightKey, kShiftBit},
    {'d', kAbsent, kLeftKey, kShiftBit},
    // xterm and nearly every other terminal: the arrows, Home, End, keypad 5, and F1 to F4 with
    // modifiers.
    {'A', kAbsentOrOne, kOtherKey},
    {'B', kAbsentOrOne, kOtherKey},
    {'C', kAbsentOrOne, kRightKey},
    {'D', kAbsentOrOne, kLeftKey},
    {'E', kAbsentOrOne, kOtherKey},
    {'H', kAbsentOrOne, kHomeKey},
    {'F', kAbsentOrOne, kEndKey},
    {'P', kAbsentOrOne, kFunctionKey},
    {'Q', kAbsentOrOne, kFunctionKey},
    {'R', kAbsentOrOne, kFunctionKey},
    {'S', kAbsentOrOne, kFunctionKey},
    // The VT220 keys, `CSI n ~` (xterm, rxvt, the Linux console, screen, tmux); rxvt ends
    // them in '^', '$' or '@' for its modifiers instead (see kRxvtEndings).
    {'~', 1, kHomeKey},
    {'~', 7, kHomeKey},
    {'~', 4, kEndKey},
    {'~', 8, kEndKey},
    {'~', 2, kInsertKey},
    {'~', 3, kDeleteKey},
    {'~', 5, kOtherKey},
    {'~', 6, kOtherKey},
    {'~', 11, kFunctionKey},
    {'~', 12, kFunctionKey},
    {'~', 13, kFunctionKey},
    {'~', 14, kFunctionKey},
    {'~', 15, kFunctionKey},
    {'~', 17, kFunctionKey},
    {'~', 18, kFunctionKey},
    {'~', 19, kFunctionKey},
    {'~', 20, kFunctionKey},
    {'~', 21, kFunctionKey},
    {'~', 23, kFunctionKey},
    {'~', 24, kFunctionKey},
};

// rxvt's endings of the VT220 keys: `CSI n ^` is Ctrl with key n, `$` Shift, `@` both.
struct RxvtEnding {
    char final;
    std::uint8_t bits;
};
constexpr RxvtEnding kRxvtEndings[] = {
    {'^', kCtrlBit}, {'$', kShiftBit}, {'@', kCtrlBit | kShiftBit}};

// The SS3 forms, `ESC O final`: the application-mode arrows, Home and End, F1 to F4, and
// rxvt's Ctrl with the arrows.
struct Ss3Form {
    char final;
    NamedKey key;
    std::uint8_t bits = 0;
};
constexpr Ss3Form kSs3Forms[] = {
    {'A', kOtherKey},
    {'B', kOtherKey},
    {'C', kRightKey},
    {'D', kLeftKey},
    {'H', kHomeKey},
    {'F', kEndKey},
    {'P', kFunctionKey},
    {'Q', kFunctionKey},
    {'R', kFunctionKey},
    {'S', kFunctionKey},
    {'a', kOtherKey, kCtrlBit},
    {'b', kOtherKey, kCtrlBit},
    {'c', kRightKey, kCtrlBit},
    {'d', kLeftKey, kCtrlBit},
};

// The form of the table that a CSI sequence's final byte and first parameter name.
const CsiForm* findCsiForm(char final, int number) {
    for (const CsiForm& form : kCsiForms) {
        if (form.final != final) continue;
        if (form.number == number ||
            (form.number == kAbsentOrOne && (number == kAbsent || number == 1)))
            return &form;
    }
    return nullptr;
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
    // The legacy forms: "n" or "n;m" (m the xterm modifier), with no alternates.
    if (p.fields > 2 || p.subFields[0] > 1 || p.subFields[1] > 2) return key(KeyKind::Refused);
    const int modifier = p.at(1);
    int bits = modifier > 1 ? modifier - 1 : 0;
    char shape = final;  // the final byte of the form in the table
    for (const RxvtEnding& ending : kRxvtEndings) {
        if (ending.final == final && p.fields <= 1) {
            shape = '~';
            bits |= ending.bits;
        }
    }
    const CsiForm* form = findCsiForm(shape, p.at(0));
    if (!form) return key(KeyKind::Refused);
    return key(withModifiers(form->key, bits | form->bits));
}

// The key of an SS3 sequence (ESC O x).
Key ss3Key(char final) {
    for (const Ss3Form& form : kSs3Forms)
        if (form.final == final) return key(withModifiers(form.key, form.bits));
    return key(KeyKind::Refused);
}

// The terminal's own form at the front of `s`: its length, or 0 when more bytes are needed
// for one of them; none when no form begins there.
std::optional<std::size_t> terminalForm(std::string_view s, const std::vector<KeyForm>& forms,
                                        std::vector<Key>& out) {
    const KeyForm* found = nullptr;
    bool waits = false;
    for (const KeyForm& form : forms) {
        if (s.starts_with(form.bytes)) {
            if (!found || form.bytes.size() > found->bytes.size()) found = &form;
        } else if (std::string_view(form.bytes).starts_with(s)) {
            waits = true;
        }
    }
    if (waits) return 0;
    if (!found) return std::nullopt;
    out.push_back(key(found->kind));
    return found->bytes.size();
}

// Decodes one key from the front of `s`; returns the bytes used, or 0 when more are needed.
std::size_t decodeOne(std::string_view s, const std::vector<KeyForm>& forms,
                      std::vector<Key>& out) {
    const auto b = static_cast<unsigned char>(s[0]);
    if (b == 0x1B && !forms.empty())
        if (const std::optional<std::size_t> used = terminalForm(s, forms, out)) return *used;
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
            bool digits = true;  // whether the parameters so far are digits alone
            while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x20 &&
                   static_cast<unsigned char>(s[i]) <= 0x3F) {
                // rxvt ends a VT220 key with Shift in '$', which is an intermediate byte
                // elsewhere: after a number it is the final byte.
                if (s[i] == '$' && digits && i > 2) break;
                digits = digits && s[i] >= '0' && s[i] <= '9';
                ++i;
            }
            if (i >= s.size()) {
                if (s.size() > 64) {  // an endless parameter run is garbage: refuse it
                    out.push_back(key(KeyKind::Refused));
                    return s.size();
                }
                return 0;
            }
            const auto final = static_cast<unsigned char>(s[i]);
            if ((final < 0x40 || final > 0x7E) && final != '$') {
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
            const Utf8Unit unit = decodeUtf8(s.substr(1));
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
    // UTF-8: a character, or a malformed sequence refused once; one cut short waits for its rest.
    std::size_t used = 0;
    const Key typed = keyOfCharacter(s, used);
    if (used > 0) out.push_back(typed);
    return used;
}

}  // namespace

KeyDecoder::KeyDecoder(const std::vector<KeyForm>& terminalForms) {
    for (const KeyForm& form : terminalForms)
        if (form.bytes.size() >= 3 && form.bytes[0] == '\x1b') terminalForms_.push_back(form);
}

void KeyDecoder::feed(std::string_view bytes, Nanos now, std::vector<Key>& out) {
    expire(now, out);
    held_.append(bytes);
    std::size_t start = 0;
    while (start < held_.size()) {
        const std::size_t used =
            decodeOne(std::string_view(held_).substr(start), terminalForms_, out);
        if (used == 0) break;
        start += used;
    }
    held_.erase(0, start);
    // The wait runs from the latest bytes of an unfinished sequence.
    if (pending()) heldSince_ = now;
}

void KeyDecoder::expire(Nanos now, std::vector<Key>& out) {
    if (pending() && now >= heldSince_ + kSequenceTimeout) flush(out);
}

void KeyDecoder::flush(std::vector<Key>& out) {
    if (held_.empty()) return;
    out.push_back(held_ == "\x1b" ? key(KeyKind::EraseAll) : key(KeyKind::Refused));
    held_.clear();
}

std::optional<Nanos> KeyDecoder::deadline() const {
    if (!pending()) return std::nullopt;
    return heldSince_ + kSequenceTimeout;
}

}  // namespace console
