// Screen elements shared by the scenes: the bars above and below a menu and the money line.
#pragma once

#include <initializer_list>
#include <string_view>

#include "adventure/game_state.h"
#include "adventure/scene_id.h"
#include "console/console.h"

namespace adventure {

// The colours that the scenes use, by their number on the console.
namespace colour {
inline constexpr int Blue = 1;
inline constexpr int Green = 2;
inline constexpr int Cyan = 3;
inline constexpr int Red = 4;
inline constexpr int Magenta = 5;
inline constexpr int Brown = 6;
inline constexpr int LightGrey = 7;
inline constexpr int DarkGrey = 8;
inline constexpr int LightBlue = 9;
inline constexpr int LightGreen = 10;
inline constexpr int LightCyan = 11;
inline constexpr int LightRed = 12;
inline constexpr int LightMagenta = 13;
inline constexpr int Yellow = 14;
inline constexpr int BrightWhite = 15;
inline constexpr int BlinkingRed = 20;
}  // namespace colour

// A row of 63 upper-half blocks.
void topBar(console::Console& con);
// A row of 63 lower-half blocks.
void bottomBar(console::Console& con);
// The top bar in a scene's bar colour, leaving bright white in force.
void framedTopBar(console::Console& con, int barColour);
// The bottom bar in a scene's bar colour, leaving bright white in force.
void framedBottomBar(console::Console& con, int barColour);
// A result screen: clears the screen, prints its lines, waits for a key and names the next
// scene. A death names the closing lines, which then follow below its text.
SceneId resultScreen(console::Console& con, std::initializer_list<std::string_view> lines,
                     SceneId next);
// The placeholders of the texts that are printed with something of the game inside them: a
// translation moves them where its language wants them.
inline constexpr std::string_view kAmountPlaceholder = "{mk}";
inline constexpr std::string_view kNamePlaceholder = "{name}";
inline constexpr std::string_view kLinePlaceholder = "{line}";

// A text cut at its placeholder: the part before it and the part after it. A text without the
// placeholder is all `before`.
struct AroundPlaceholder {
    std::string_view before;
    std::string_view after;
};
AroundPlaceholder splitAt(std::string_view text, std::string_view placeholder);

// Prints `text` with `insert` at its placeholder and ends the line. The part before, the insert
// and the part after are printed as items of their own, each wrapping as a whole, as the game
// has always printed a name inside a sentence; an empty part before is no item.
void lineWithInsert(console::Console& con, std::string_view text, std::string_view placeholder,
                    std::string_view insert);
// A yellow money line: `text` with the amount in the number format at its "{mk}". The number's
// text brings its own blanks (the sign's place before the digits, one behind them), so the
// blank on either side of the placeholder is left out: "Sulla on {mk} mk rahaa!" prints the
// items "Sulla on", " 50 " and "mk rahaa!".
void moneyLine(console::Console& con, std::string_view text, float amount);
// The yellow money line "Rahavarannot sinulla ovat: 50 mk!".
void fundsHeader(console::Console& con, const GameState& state);

}  // namespace adventure
