/*
 * Draws the pieces that the scenes share and keeps their colour rules. The framed bars return to
 * bright white, so menu text can follow directly, whereas moneyLine leaves yellow in force until
 * the next colour is set.
 */
#include "adventure/screen_elements.h"

#include <string>

#include "i18n/language.h"

using console::operator""_cp;
using i18n::tr;

namespace adventure {

namespace {
constexpr int kBarLength = 63;
}  // namespace

void topBar(console::Console& con) {
    // The [0] takes the single byte that the block character becomes in the console's code page.
    con.printLine(std::string(kBarLength, "▀"_cp[0]));
}

void bottomBar(console::Console& con) {
    con.printLine(std::string(kBarLength, "▄"_cp[0]));
}

void framedTopBar(console::Console& con, int barColour) {
    con.setColour(barColour);
    topBar(con);
    con.setColour(colour::BrightWhite);
}

void framedBottomBar(console::Console& con, int barColour) {
    con.setColour(barColour);
    bottomBar(con);
    con.setColour(colour::BrightWhite);
}

SceneId resultScreen(console::Console& con, std::initializer_list<std::string_view> lines,
                     SceneId next) {
    // No colour is set, so the lines appear in whatever colour the calling scene left.
    con.clearScreen();
    for (std::string_view line : lines) con.printLine(line);
    con.pause(0);
    return next;
}

void moneyLine(console::Console& con, std::string_view before, float amount,
               std::string_view after) {
    con.setColour(colour::Yellow);
    con.printText(before);
    con.printNumber(amount);
    con.printLine(after);
}

void fundsHeader(console::Console& con, const GameState& state) {
    moneyLine(con, tr("Rahavarannot sinulla ovat:"_cp), state.money, tr("mk!"_cp));
}

}  // namespace adventure
