#include "support/known_screens.h"

namespace testing_support {

std::string townMenuScreen(int money) {
    return "\nRahavarannot sinulla ovat: " + std::to_string(money) +
           R"( mk!
▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
Taitaa olla aika kerätä rahaa! Mistä aloitat?
1 = Kirjasto
2 = R-kioski
3 = Vessa
4 = Pankki
5 = Kuopio       (bussilippu -20mk)
6 = Varkaus      (bussilippu -20mk)
7 = Kunnantalo! Pahan Kurkon päämaja.
8 = Pois pelistä
▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
?)";
}

const char* const kClosingLines = R"(


Web:

http://www.kuikkalabs.example/

* Infoa Kuikkalabsista
* Uusimmat pelit ja päivitykset

E-mail:

kuikkalabs@kuikkalabs.example)";

}  // namespace testing_support
