#include "adventure/scenes/town_hall.h"

#include "adventure/screen_elements.h"
#include "i18n/language.h"

using console::operator""_cp;
using i18n::tr;

namespace adventure {

namespace {
// The story screen and the goal it sets name the same 10 000 marks in their text, so a new price
// has to be changed there too.
constexpr float kVillainsPrice = 10000;
}  // namespace

SceneId townHall(GameState& state, console::Console& con) {
    con.clearScreen();
    con.setColour(colour::BrightWhite);
    con.printLine(
        // TRANSLATORS: the first row of a sentence that the next row ends ("ennenkuin pääset ...").
        tr("Kunnantalo. Byrokratian tyyssija pyytää sinua täyttämään yhden lomakkeen"_cp));
    // TRANSLATORS: ends the sentence of the row above ("... yhden lomakkeen").
    con.printLine(tr("ennenkuin pääset chattimaan Pahan Kurkon kanssa."_cp));
    con.printLine("");
    framedTopBar(con, colour::DarkGrey);
    con.printLine(tr("The Lomake:"_cp));
    con.printLine(tr("Mitä asianne koskee?"_cp));
    con.printLine(tr("1 = Lahjoitus johtajan poistumisen toivossa"_cp));
    con.printLine(tr("2 = Vero-ehdotus"_cp));
    framedBottomBar(con, colour::DarkGrey);
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) {
        con.clearScreen();
        // Exactly 10000 is enough, and 9999 is not. Only the money in hand counts: with 9900 in
        // hand and 200 in the bank the player still falls short.
        return state.money >= kVillainsPrice ? SceneId::Victory : SceneId::Shortfall;
    }
    if (answer == "2"_cp) return SceneId::TaxDeath;
    return SceneId::TownHall;
}

SceneId taxDeath(GameState&, console::Console& con) {
    return resultScreen(
        con,
        // TRANSLATORS: the first row of a sentence that the next row ends ("sinut. Kannattiko?").
        {tr("Ehdotat uusia veroja. Ehdotuksesi hyväksytään ja Leppävirran köyhä kansa tappaa"_cp),
         // TRANSLATORS: ends the sentence of the row above ("... köyhä kansa tappaa").
         tr("sinut. Kannattiko?"_cp)},
        SceneId::Credits);
}

SceneId shortfall(GameState& state, console::Console& con) {
    con.clearScreen();
    con.printLine(
        // TRANSLATORS: the first row of a sentence that the next row ends ("ei suostu poistumaan
        // ...").
        tr("Sinulta puuttuu rahaa! Paha Kurko vie kaikki tähän asti keräämäsi rahat, mutta"_cp));
    // TRANSLATORS: ends the sentence of the row above ("... keräämäsi rahat, mutta").
    con.printLine(tr("ei suostu poistumaan Leppävirralta. Ikävää."_cp));
    // Takes the money in hand but leaves bankBalance as it is.
    state.money = 0;
    con.pause(0);
    return SceneId::TownHub;
}

void victory(console::Console& con) {
    // The red background is set ahead of the clear, so that the screen is cleared with it in
    // force.
    con.setColour(colour::BrightWhite, colour::Red);
    con.clearScreen();
    con.printLine(tr("Jee! Rahasi riittävät Pahan Kurkon pois saamiseen Lepiskältä!!!"_cp));
    con.printLine(
        // TRANSLATORS: the first of three rows of one sentence: "haulikolla. ..." and "ja Kommarit
        // ..." follow.
        tr("Kun Paha Kurko on Leppävirran rajojen ulkopuolella, suomalaiset ampuvat hänet"_cp));
    con.printLine(
        // TRANSLATORS: the middle row: it ends the sentence of the row above and starts one that
        // the next row ends ("ja Kommarit hirtetään roviolla :)").
        tr("haulikolla. Tuon saman laukauksen aikaan Leppävirrallekin palaa järjestys"_cp));
    // TRANSLATORS: ends the sentence of the row above ("... palaa järjestys").
    con.printLine(tr("ja Kommarit hirtetään roviolla :)"_cp));
    con.printLine(tr("Itsenäisyydestään Leppävirta ei kuitenkaan luovu."_cp));
    con.printLine(
        // TRANSLATORS: the first of three rows of one text: "ja saa Leppävirran ..." and "maa!!!
        // ..." follow.
        tr("Uudeksi johtajaksi valitaan Aarne Holm joka tekee Leppävirrasta teollisuusmaan"_cp));
    con.printLine(
        // TRANSLATORS: the middle row: the row above ends with "teollisuusmaan", this one's last
        // words lead into the next row ("maa!!! ...").
        tr("ja saa Leppävirran talouden suureen nousuun! Leppävirta on nyt maailman rikkain"_cp));
    // TRANSLATORS: ends the sentence of the row above ("... maailman rikkain").
    con.printLine(tr("maa!!! Kaikki tämä on sinun ja Aarne Holmin ansiota."_cp));
    con.printLine("");
    con.printLine(tr("Pääsit siis pelin läpi. Toivottavasti olet nyt onnellinen."_cp));
    con.endProgram();
}

}  // namespace adventure
