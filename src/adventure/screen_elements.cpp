/*
 * Prints the pieces that scenes build their screens from: bars, result screens and lines with a
 * value set inside a translated text. Both kinds of insert go through splitAt, which finds the
 * placeholder, and then print before, value and after in that order. Colour is console state that
 * outlasts a call, so each helper's last setColour also governs what the scene prints next.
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
    // Indexing takes a single char, so the glyph must be one byte in the console's encoding.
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
    con.clearScreen();
    for (std::string_view line : lines) con.printLine(line);
    con.pause(0);
    return next;
}

AroundPlaceholder splitAt(std::string_view text, std::string_view placeholder) {
    // Only the first occurrence counts: "sinun, {name}, on" cut at "{name}" gives "sinun, " and ",
    // on". Both parts are views into `text`, which must outlive them.
    const std::size_t at = text.find(placeholder);
    if (at == std::string_view::npos) return {text, {}};
    return {text.substr(0, at), text.substr(at + placeholder.size())};
}

void lineWithInsert(console::Console& con, std::string_view text, std::string_view placeholder,
                    std::string_view insert) {
    const AroundPlaceholder parts = splitAt(text, placeholder);
    if (!parts.before.empty()) con.printText(parts.before);
    con.printText(insert);
    // Printed even when empty, because this call ends the row. Without a placeholder in `text`,
    // the insert lands after the whole text.
    con.printLine(parts.after);
}

void moneyLine(console::Console& con, std::string_view text, float amount) {
    AroundPlaceholder parts = splitAt(text, kAmountPlaceholder);
    if (parts.before.ends_with(' ')) parts.before.remove_suffix(1);
    if (parts.after.starts_with(' ')) parts.after.remove_prefix(1);
    // Yellow stays in force afterwards.
    con.setColour(colour::Yellow);
    if (!parts.before.empty()) con.printText(parts.before);
    con.printNumber(amount);
    con.printLine(parts.after);
}

void fundsHeader(console::Console& con, const GameState& state) {
    // TRANSLATORS: the money line above the menus of the town, Kuopio and Varkaus; {mk} is the
    // amount, up to five digits ("Rahavarannot sinulla ovat: 12050 mk!").
    moneyLine(con, tr("Rahavarannot sinulla ovat: {mk} mk!"_cp), state.money);
}

}  // namespace adventure
