// The opening and the closing: the name question, the title screen, the story and the closing
// lines on which every death and every quit ends.
#pragma once

#include "adventure/game_state.h"
#include "adventure/scene_id.h"
#include "console/console.h"

namespace adventure {

// The maker's texts, which the title screen and the closing lines show.
namespace maker {
using console::operator""_cp;
inline constexpr std::string_view kCreditLine =
    "                     (c) Kuikkalabs, Leppävirta 2002"_cp;
inline constexpr std::string_view kWebAddress = "http://www.kuikkalabs.example/"_cp;
inline constexpr std::string_view kMailAddress = "kuikkalabs@kuikkalabs.example"_cp;
static_assert(kCreditLine.size() == 52,
              "the credit line is 21 blanks and the credit text, 52 in all");
}  // namespace maker

SceneId nameEntry(GameState& state, console::Console& con);
SceneId titleMenu(GameState& state, console::Console& con);
SceneId story(GameState& state, console::Console& con);
[[noreturn]] void credits(console::Console& con);

}  // namespace adventure
