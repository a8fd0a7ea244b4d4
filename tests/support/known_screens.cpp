#include "support/known_screens.h"

#include <string>

namespace testing_support {

std::string townMenuScreen(int money) {
    // The text of the timeline's rows: each without its colour and '|'.
    std::string text = "\n";
    const std::string rows = townMenuRows(money);
    for (std::size_t start = 0; start < rows.size();) {
        const std::size_t bar = rows.find('|', start) + 1;
        const std::size_t end = rows.find('\n', start) + 1;
        text.append(rows, bar, end - bar);
        start = end;
    }
    return text + "?";
}

const char* const kClosingLines = R"(


Web:

http://www.kuikkalabs.example/

* Infoa Kuikkalabsista
* Uusimmat pelit ja päivitykset

E-mail:

kuikkalabs@kuikkalabs.example)";

std::string townMenuRows(int money) {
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

}  // namespace testing_support
