/*
 * Turns a table of capability names into key forms by looking each up in one terminfo entry. The
 * entry is loaded once, asked for every name, then freed. Names it has no string for are passed
 * over, so the result follows the table's order and may be shorter.
 */
#include "posix/terminfo_keys.h"

#include <unistd.h>

#include <array>
#include <string_view>

#ifdef STREETFOX_TERMINFO
#include <curses.h>
#include <term.h>
#endif

namespace posix {

namespace {

using console::KeyKind;

// The capabilities read, and the key each one is. The modified ones (Ctrl is modifier 5) are
// ncurses' extended names.
struct Capability {
    std::string_view name;
    // Several names may share a kind, as F1 to F12 do.
    KeyKind kind;
};
constexpr std::array kCapabilities = {
    Capability{"kcub1", KeyKind::Left},       Capability{"kcuf1", KeyKind::Right},
    Capability{"khome", KeyKind::Home},       Capability{"kend", KeyKind::End},
    Capability{"kich1", KeyKind::Insert},     Capability{"kdch1", KeyKind::Delete},
    Capability{"kLFT5", KeyKind::WordLeft},   Capability{"kRIT5", KeyKind::WordRight},
    Capability{"kEND5", KeyKind::EraseToEnd}, Capability{"kf1", KeyKind::FunctionKey},
    Capability{"kf2", KeyKind::FunctionKey},  Capability{"kf3", KeyKind::FunctionKey},
    Capability{"kf4", KeyKind::FunctionKey},  Capability{"kf5", KeyKind::FunctionKey},
    Capability{"kf6", KeyKind::FunctionKey},  Capability{"kf7", KeyKind::FunctionKey},
    Capability{"kf8", KeyKind::FunctionKey},  Capability{"kf9", KeyKind::FunctionKey},
    Capability{"kf10", KeyKind::FunctionKey}, Capability{"kf11", KeyKind::FunctionKey},
    Capability{"kf12", KeyKind::FunctionKey},
};

}  // namespace

std::vector<console::KeyForm> terminfoKeyForms(const char* term) {
    std::vector<console::KeyForm> forms;
#ifdef STREETFOX_TERMINFO
    int error = 0;
    // With an error pointer given, setupterm returns on failure instead of ending the program.
    if (setupterm(term, STDOUT_FILENO, &error) != OK) return forms;
    for (const Capability& capability : kCapabilities) {
        // A zero-filled copy, so that the name ends in a null: at most 7 characters fit, and a
        // longer one would be cut and looked up as another name.
        std::array<char, 8> name{};
        capability.name.copy(name.data(), name.size() - 1);
        const char* value = tigetstr(name.data());
        // (char*)-1 is a name that is no string capability, nullptr one the entry lacks.
        if (value == nullptr || value == reinterpret_cast<const char*>(-1)) continue;
        forms.push_back(console::KeyForm{value, capability.kind});
    }
    del_curterm(cur_term);
#else
    (void)term;
#endif
    return forms;
}

}  // namespace posix
