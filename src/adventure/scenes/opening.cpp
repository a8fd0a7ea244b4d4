#include "adventure/scenes/opening.h"

#include <string>

#include "adventure/screen_elements.h"
#include "i18n/language.h"

using console::operator""_cp;
using i18n::tr;

namespace adventure {

namespace {

// A row of one character repeated.
std::string repeated(std::string_view character, int count) {
    // Only the first byte is repeated, so the character must be a single byte once _cp has
    // converted it, and must not be empty. A negative count would become a huge size and make the
    // string constructor throw.
    return std::string(static_cast<std::size_t>(count), character[0]);
}

// The rule across the screen under and over the title's credit line.
void titleRule(console::Console& con) {
    con.printLine(repeated("─"_cp, console::kColumns));
}

}  // namespace

SceneId nameEntry(GameState& state, console::Console& con) {
    // The funds are set before the name is checked, so an empty name just sets the same 50 and 200
    // again on the next pass.
    state.money = 50;
    state.bankBalance = 200;
    con.clearScreen();
    state.playerName = con.askLine(tr("Kerropas nimesi (ihan etunimi riittää..) :"_cp));
    if (state.playerName.empty()) return SceneId::NameEntry;
    con.printLine(tr("Kiitos..."_cp));
    con.pause(1);
    con.runChildProgram("pixel.exe");
    // Text mode is selected again after the child program, so that the title screen, which places
    // its text by row and column, does not depend on the mode the child used.
    con.selectTextMode();
    return SceneId::TitleMenu;
}

SceneId titleMenu(GameState& state, console::Console& con) {
    con.clearScreen();
    con.setColour(colour::Yellow);
    con.locate(5, 30);
    con.printLine(repeated("█"_cp, 13));
    con.setColour(colour::BrightWhite);
    con.locate(6, 32);
    con.printLine("STREETFOX"_cp);
    con.setColour(colour::Yellow);
    con.locate(6, 30);
    con.printLine("█"_cp);
    con.locate(6, 42);
    con.printLine("█"_cp);
    con.locate(7, 30);
    con.printLine(repeated("█"_cp, 13));
    titleRule(con);
    con.setColour(colour::BrightWhite);
    con.printLine(maker::kCreditLine);
    con.setColour(colour::Yellow);
    titleRule(con);
    con.printLine("");

    // Each line of the welcome and the menu comes in a colour of its own, rolled anew each time.
    con.setColour(con.roll(13));
    // TRANSLATORS: {name} is the name the player gave.
    lineWithInsert(con, tr("Tervetuloa pelaamaan Streetfoxia, {name}!"_cp), kNamePlaceholder,
                   state.playerName);
    for (std::string_view line :
         {tr("Paina haluamasi vaihtoehdon numero ja enter:"_cp), tr("1 = Pelaamaan"_cp),
          tr("2 = Pelin idea"_cp), tr("3 = Poistu"_cp)}) {
        con.setColour(con.roll(13));
        con.printLine("");
        con.printLine(line);
    }
    con.setColour(con.roll(13));
    con.printLine("");
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) return SceneId::TownHub;
    if (answer == "2"_cp) return SceneId::Story;
    if (answer == "3"_cp) {
        con.clearScreen();
        return SceneId::Credits;
    }
    return SceneId::TitleMenu;
}

SceneId story(GameState& state, console::Console& con) {
    con.clearScreen();
    con.setColour(colour::BrightWhite);
    con.printLine(tr("Kaikki alkoi siitä, kun Paha Kurko, Venäjältä, tuli Leppävirralle."_cp));
    con.printLine(
        tr("Paha Kurkon takia Leppävirta itsenäistyi, ja siitä tuli kommunismin keskus."_cp));
    con.printLine(tr("Suomalaiset lähettivät sinut, hallituksen miehen, Leppävirralle."_cp));
    con.printLine(tr("Ennen lähtöäsi Eino Rämekorpela oli kertonut tehtäväsi luonteen:"_cp));
    con.setColour(colour::LightCyan);
    con.printLine("");
    // TRANSLATORS: the first row of a sentence that the next row ends ("väkivaltaa. ...").
    con.printLine(tr("-Operaation tarkoituksena on palauttaa Leppävirta Suomelle, mutta ilman"_cp));
    con.printLine(
        // TRANSLATORS: ends the sentence of the row above ("... mutta ilman") and says a sentence
        // of its own.
        tr("väkivaltaa. Minua on informoitu, että Paha Kurko lähtee 10 000:lla markalla."_cp));
    // TRANSLATORS: the first row of a sentence that the next row ends ("joten sinun, {name}, on
    // kerättävä ne rahat!").
    con.printLine(tr("Suomen tiukasta budjetistahan me emme voi ottaa noita rahoja,"_cp));
    // TRANSLATORS: {name} is the name the player gave; the sentence began on the row above.
    lineWithInsert(con, tr("joten sinun, {name}, on kerättävä ne rahat!"_cp), kNamePlaceholder,
                   state.playerName);
    con.printLine("");
    con.setColour(colour::BrightWhite);
    // TRANSLATORS: the first row of a sentence that the next row ends ("niin maailma PELASTUUU!").
    con.printLine(tr("Siinä on tehtäväsi. Siis kerää 10 000 mk ja lahjo Paha Kurko,"_cp));
    // TRANSLATORS: ends the sentence of the row above ("... ja lahjo Paha Kurko,").
    con.printLine(tr("niin maailma PELASTUUU!"_cp));
    con.pause(0);
    return SceneId::TitleMenu;
}

void credits(console::Console& con) {
    con.printLine("");
    con.printLine("");
    con.setColour(colour::LightGrey);
    con.printLine(tr("Web:"_cp));
    con.printLine("");
    con.setColour(colour::Yellow);
    con.printLine(maker::kWebAddress);
    con.setColour(colour::Red);
    con.printLine("");
    con.printLine(tr("* Infoa Kuikkalabsista"_cp));
    con.printLine(tr("* Uusimmat pelit ja päivitykset"_cp));
    con.printLine("");
    con.setColour(colour::LightGrey);
    con.printLine(tr("E-mail:"_cp));
    con.printLine("");
    con.setColour(colour::Yellow);
    con.printLine(maker::kMailAddress);
    con.setColour(colour::LightGrey);
    // The function is declared [[noreturn]], so endProgram must not come back: returning from here
    // would be undefined behaviour.
    con.endProgram();
}

}  // namespace adventure
