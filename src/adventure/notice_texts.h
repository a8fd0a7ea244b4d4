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
// Two texts, each shorter than a row, that the notice sets as one paragraph.
// TRANSLATORS: the first half of a hint added to the notice of a window too small inside tmux.
inline constexpr std::string_view kTmuxRow = i18n::trLater("tmuxin tilarivi vie rivin."_cp);
inline constexpr std::string_view kTmuxRemedy = i18n::trLater(
    // TRANSLATORS: the second half of the hint inside tmux; "tmux set status off" is a
    // command, not to be translated.
    "Komento tmux set status off tai korkeampi ikkuna antaa sen takaisin."_cp);

// The hint in Finnish and in English, as the notice is.
inline std::vector<std::string> tmuxHint() {
    return {console::toUtf8(kTmuxRow) + " " + console::toUtf8(kTmuxRemedy),
            i18n::translationIn("en", kTmuxRow) + " " + i18n::translationIn("en", kTmuxRemedy)};
}

}  // namespace adventure
