// The game's texts that the notice of a window too small adds where the game runs inside a
// terminal multiplexer, which keeps rows of the window for itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "i18n/language.h"

namespace adventure {

using console::operator""_cp;

// tmux's status line takes the window's last row, so that an 80 x 24 window leaves 80 x 23.
inline constexpr std::string_view kTmuxHint = i18n::trLater(
    // TRANSLATORS: added to the notice of a window too small inside tmux, whose status line
    // takes a row; "tmux set status off" is a command, not to be translated.
    "tmuxin tilarivi vie rivin: komento tmux set status off tai korkeampi ikkuna antaa sen "
    "takaisin."_cp);

// The hint in Finnish and in English, as the notice is.
inline std::vector<std::string> tmuxHint() {
    return {console::toUtf8(kTmuxHint), i18n::translationIn("en", kTmuxHint)};
}

}  // namespace adventure
