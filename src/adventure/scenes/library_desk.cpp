#include "adventure/scenes/library_desk.h"

#include "adventure/screen_elements.h"
#include "i18n/language.h"

using console::operator""_cp;
using i18n::tr;

namespace adventure {

// None of these scenes sets a colour: they print in the bright white that the library menu (or
// the kiosk menu, for the death by unwashed hands) leaves in force.

SceneId bookShelf(GameState&, console::Console& con) {
    con.clearScreen();
    con.printLine(tr("Etsit kirjoja etkä löydä kuin sosialismia suosivaa kirjallisuutta!"_cp));
    con.printLine(tr("Kiinnostaako sinua kommunismi?"_cp));
    con.printLine(tr("1 = Kyllä"_cp));
    con.printLine(tr("2 = Ei"_cp));
    const console::Text answer = con.askLine("?"_cp);

    // The whole answer is compared as text, so "12" or an empty line matches neither choice and
    // falls through to the last return.
    if (answer == "1"_cp) {
        return resultScreen(
            con,
            // TRANSLATORS: a row of its own; the titles of four books follow, one a row, and
            // "jne...".
            {tr("No, kirjoja:"_cp), tr("- Enok Raskin elämä ja talous"_cp),
             tr("- Sosialismi hauskaksi lapsille"_cp), tr("- Kommunismi for Dummies"_cp),
             tr("- Kuinka tuhotaan hyvinvointivaltio sosialismilla?"_cp), tr("jne..."_cp),
             tr("Lainata et tietenkään voi, sillä ei täällä nyt NIIN kommaria olla kuitenkaan!"_cp)},
            SceneId::Library);
    }
    if (answer == "2"_cp) return SceneId::Library;
    return SceneId::BookShelf;
}

SceneId libraryComputer(GameState&, console::Console& con) {
    con.clearScreen();
    con.printLine(tr("Eihän tästä uudesta schysteemistä mitään tajuu!"_cp));
    con.printLine(tr("Mutta mitäs teet?"_cp));
    con.printLine(tr("1 = Buuttaa kone ja laita sinne virus"_cp));
    con.printLine(tr("2 = Takasii!"_cp));
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) {
        // The reboot; the virus has no effect on the game.
        con.clearScreen();
        con.printLine(tr("Tsium..kone sammuu."_cp));
        con.pause(1);
        con.printLine(tr("Vriuuuh..naks.naks.naks.naks.naks..droochdrodrooch.."_cp));
        con.printLine(tr("Kone käynnistyy uudelleen"_cp));
        // resultScreen clears the screen first, so without this pause the reboot lines would
        // vanish as soon as they were printed.
        con.pause(3);
        return resultScreen(con, {tr("Isket viruslevykkeen levykeasemaan ja olet onnellinen!"_cp)},
                            SceneId::Library);
    }
    if (answer == "2"_cp) return SceneId::Library;
    return SceneId::LibraryComputer;
}

SceneId librarians(GameState& state, console::Console& con) {
    // Unwashed hands kill before a word is said, on every visit.
    if (state.handsUnwashed == 1) return SceneId::GermDeath;
    con.clearScreen();
    con.printLine(
        tr("Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa."_cp));
    con.printLine(tr("Mitä sanot?"_cp));
    con.printLine(tr("1 = 'Päivää, varastin kirjan'"_cp));
    con.printLine(tr("2 = 'Onko teillä Halgrenin kirjoja?'"_cp));
    con.printLine(tr("3 = 'Miks tolla koneella ei oo pelejä!?!'"_cp));
    con.printLine(tr("4 = Valitse itse vuorosanasi"_cp));
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) {
        // The first line fills its row exactly, so the second follows on the very next row.
        return resultScreen(
            con,
            // TRANSLATORS: the first row of a sentence that the next row ends ("kurkkuusi kiinni ja
            // kuristaen sinut!"); "Kuolit." follows on a row of its own.
            {tr("Hennolta näyttävä kirjaston täti osoittautuukin yllättävän vahvaksi tarttuessaan"_cp),
             // TRANSLATORS: ends the sentence of the row above ("... tarttuessaan").
             tr("kurkkuusi kiinni ja kuristaen sinut!"_cp), tr("Kuolit."_cp)},
            SceneId::Credits);
    }
    if (answer == "2"_cp) {
        // TRANSLATORS: a row of its own; the lady's answer follows on the next row.
        return resultScreen(con, {tr("Täti vastaa:"_cp), tr("-Toki."_cp)}, SceneId::Library);
    }
    if (answer == "3"_cp) {
        return resultScreen(
            con,
            {tr("Täti vastaa:"_cp),
             tr("-V...n nulikka! Tämä on kirjasto eikä mikään s......n peliluola, p.....e!"_cp)},
            SceneId::Library);
    }
    if (answer == "4"_cp) {
        // The player's own line, whatever it holds, the empty one too.
        con.clearScreen();
        con.printLine(tr("No mitäpä haluaisit sanoa kirjaston tädille?"_cp));
        const console::Text line = con.askLine("-"_cp);
        con.clearScreen();
        // TRANSLATORS: {line} is what the player typed for the library lady.
        lineWithInsert(con, tr("Sanot kirjastontädille, että '{line}'"_cp), kLinePlaceholder, line);
        con.reseedFromClock();
        switch (con.roll(3)) {
            case 1:
                con.printLine(tr("Siitä hyvästä saat korvatillikan!"_cp));
                break;
            case 2:
                con.printLine(tr("Täti hymyilee sinulle somasti."_cp));
                break;
            default:
                con.printLine(tr("Kirjaston täti ei oikein näytä kiinnostuneelta..."_cp));
                break;
        }
        con.pause(0);
        return SceneId::Library;
    }
    return SceneId::Librarians;
}

// Reached from librarians when handsUnwashed is 1. The credits do not clear the screen, so this
// text still stands above them when the program ends.
SceneId germDeath(GameState&, console::Console& con) {
    return resultScreen(
        con,
        // TRANSLATORS: the first row of a sentence that the next row ends ("pahaa-aavistamattoman
        // ... tappavat tämän!").
        {tr("Olet juuri sanomassa naiselle päivää, kun likaiset vessabakteerit hyökkäävät"_cp),
         // TRANSLATORS: ends the sentence of the row above ("... vessabakteerit hyökkäävät"); the
         // kiosk's clerk and the library lady both die of it.
         tr("pahaa-aavistamattoman täti-ihmisen kimppuun ja tappavat tämän!"_cp),
         tr("Joudut vankilaan missä Jöpi raiskaa sinut ja sinä kuolet!"_cp)},
        SceneId::Credits);
}

}  // namespace adventure
