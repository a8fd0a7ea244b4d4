/*
 * Writes out expected screens as raw string literals, one row to a source line, with sums of money
 * spliced in through std::to_string. Every function is pure: it builds a fresh string from its
 * arguments and literals and shares no state. Because the literals are raw, spaces and line breaks
 * inside them are part of the expected text, so indenting a row or dropping the last break changes
 * what is compared. Fares and menu numbers are plain text here and have to follow a scene's
 * wording by hand.
 */
#include "support/known_screens.h"

#include <string>

namespace testing_support {

// Rows without a colour keep three spaces before the '|', so their text starts in the same column
// as on coloured rows.
std::string closingLinesRows() {
    return R"(7  |Web:
   |
e  |http://www.kuikkalabs.example/
   |
4  |* Infoa Kuikkalabsista
4  |* Uusimmat pelit ja päivitykset
   |
7  |E-mail:
   |
e  |kuikkalabs@kuikkalabs.example
)";
}

std::string townMenuRows(int money) {
    // The spaces around the sum belong to the literals, as std::to_string adds none: 50 gives
    // "ovat: 50 mk!".
    return "e  |Rahavarannot sinulla ovat: " + std::to_string(money) + R"( mk!
4  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Taitaa olla aika kerätä rahaa! Mistä aloitat?
f  |1 = Kirjasto
f  |2 = R-kioski
f  |3 = Vessa
f  |4 = Pankki
f  |5 = Kuopio       (bussilippu -20mk)
f  |6 = Varkaus      (bussilippu -20mk)
f  |7 = Kunnantalo! Pahan Kurkon päämaja.
6  |8 = Pois pelistä
4  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
)";
}

std::string kioskMenuRows(int money) {
    return "e  |Sulla on " + std::to_string(money) + R"( mk rahaa!
1  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Olet ärrällä. Mitäs teet?
f  |1 = Osta feikki-tamagotchi/Menetä 50 mk
f  |2 = Chattaile myyjälle
f  |3 = Alkuun
1  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
)";
}

std::string bankMachineRows(int money, int balance) {
    // Two numbers cut the text into three literals. The last opens with a line break that ends the
    // balance row; without it option 1 would run on after the balance.
    return "e  |Mania sulla on jopa " + std::to_string(money) + R"( mk!!!
6  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Menet automaatille. Laitat silvermaticin koneeseen ja rummutat tunnuslukusi
f  |Tilisi saldo: )" +
           std::to_string(balance) +
           R"(
f  |1 = Otto 100 mk
f  |2 = Otto 200 mk
f  |3 = Otto 300 mk
f  |4 = Pois
6  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
)";
}

std::string kuopioMenuRows(int money) {
    return "e  |Rahavarannot sinulla ovat: " + std::to_string(money) + R"( mk!
9  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Kuopiossa ollaan. Näet kaksi mustapukuista miestä.
f  |1 = Juttele miehille
f  |2 = Etsi nainen
f  |3 = Alku            (bussilippu -20 mk)
9  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
)";
}

std::string varkausMenuRows(int money) {
    return "e  |Rahavarannot sinulla ovat: " + std::to_string(money) + R"( mk!
d  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Varkaudessa ollaan. Näet ihmisiä vähän jokapaikassa.
f  |Eniten huomiota kiinnität kuitenkin johonkin hippiin.
f  |1 = Puhu hipille
f  |2 = Ryöstä pankki        (50% onnistumismahdollisuus!)
f  |3 = Alku                 (bussilippu -20mk)
d  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
)";
}

std::string libraryMenuRows() {
    // With no money row, the bar must follow the opening parenthesis directly; a break there would
    // add an empty first row.
    return R"(5  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Kirjastossa ollaan.
f  |1 = Internettiin
f  |2 = Lainaa kirja
f  |3 = Tietokoneelle
f  |4 = Juttele kirjastontädeille
f  |5 = Alkuun...
5  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
)";
}

std::string internetMenuRows() {
    return R"(7  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Pari mopoa kyllä oli surffailemassa, mutta ammuit heidät.
f  |Noniin, annas tulla niitä saitteja:
f  |1 = http://www.leppis-tv.example/
f  |2 = http://valtio.example/hallituksen.miehet/operations/~paha_kurko/etusivu.htm
f  |3 = http://www.tuhmat-tytot.example/
f  |4 = http://www.nettiposti.example/
f  |5 = Takaisin..
7  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
)";
}

std::string rebelSiteRows() {
    return R"(c  |Tervetuloa Pahan Kurkon vastustajat ry:n kotisivuille!
c  |Haluatko kymppitonnin e-mailitse?
c  |Jos haluat, niin klikkaa tästä:  ■
   |
   |
c  |Klikkaatko?
c  |1 = Klik Klik
c  |2 = Ei..
)";
}

}  // namespace testing_support
