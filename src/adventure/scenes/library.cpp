#include "adventure/scenes/library.h"

#include <string>
#include <string_view>

#include "adventure/screen_elements.h"
#include "i18n/language.h"

using console::operator""_cp;
using i18n::tr;

namespace adventure {

namespace {

// The web addresses of the internet menu. They are made up, on reserved example domains, so
// that no real site is named.
constexpr std::string_view kChannelSiteLine = i18n::trLater("1 = http://www.leppis-tv.example/"_cp);
// The longest of the four lines: 79 characters, so it has room for just one more.
constexpr std::string_view kVillainsPageLine = i18n::trLater(
    "2 = http://valtio.example/hallituksen.miehet/operations/~paha_kurko/etusivu.htm"_cp);
constexpr std::string_view kAdultSiteLine =
    i18n::trLater("3 = http://www.tuhmat-tytot.example/"_cp);
constexpr std::string_view kWebMailSiteLine =
    i18n::trLater("4 = http://www.nettiposti.example/"_cp);

// The e-mail addresses that the web mail hands out, all on the web-mail service's own domain:
// two made of the player's name, four with nicknames.
// TRANSLATORS: {name} is the name the player gave.
constexpr std::string_view kOwnNameAddress = i18n::trLater("{name}@nettiposti.example"_cp);
constexpr std::string_view kSuffixedNameAddress = i18n::trLater(
    // TRANSLATORS: {name} is the name the player gave.
    "{name}_2000@nettiposti.example"_cp);
constexpr std::string_view kKurkonkaatajaAddress =
    i18n::trLater("kurkonkaataja@nettiposti.example"_cp);
constexpr std::string_view kPikkuhakkeriAddress =
    i18n::trLater("pikkuhakkeri@nettiposti.example"_cp);
constexpr std::string_view kLepiksenKingiAddress =
    i18n::trLater("lepiksen.kingi@nettiposti.example"_cp);
constexpr std::string_view kSavonSurffariAddress =
    i18n::trLater("savon_surffari@nettiposti.example"_cp);

constexpr std::size_t kScreenWidth = console::kColumns;
// Checked at compile time on the texts as written here, before `tr` is applied at printing, so the
// length of a translated line is not covered.
static_assert(kChannelSiteLine.size() <= kScreenWidth && kVillainsPageLine.size() <= kScreenWidth &&
                  kAdultSiteLine.size() <= kScreenWidth && kWebMailSiteLine.size() <= kScreenWidth,
              "every line of the internet menu fits on one row");

// What is left of the opponents' ten thousand marks when the mail arrives.
constexpr float kMailMoney = 5000;

// The row of stars that frames the mail.
constexpr std::size_t kMailFrameWidth = 76;

// The kick-out that follows the adult site: the player lands in the town, not in the library.
SceneId kickOut(console::Console& con) {
    // Runs as the end of the `internet` scene and leaves the state untouched, so the player can go
    // back and choose the site again.
    return resultScreen(con,
                        {tr("Kirjaston täti kiiruhtaa paikalle ja potkaisee sinua!"_cp),
                         tr("Lennät kaaressa ulos. Ikävää...  :("_cp)},
                        SceneId::TownHub);
}

// A new address, rolled afresh on every visit.
SceneId newMailAddress(GameState& state, console::Console& con) {
    state.hasMailAddress = 1;
    con.clearScreen();
    con.printLine(tr("Hommaat oman e-mail osoitteen! Uusi osoitteesi on:"_cp));
    con.reseedFromClock();
    switch (con.roll(6)) {
        case 1:
            lineWithInsert(con, tr(kOwnNameAddress), kNamePlaceholder, state.playerName);
            break;
        case 2:
            con.printLine(tr(kKurkonkaatajaAddress));
            break;
        case 3:
            con.printLine(tr(kPikkuhakkeriAddress));
            break;
        case 4:
            con.printLine(tr(kLepiksenKingiAddress));
            break;
        case 5:
            lineWithInsert(con, tr(kSuffixedNameAddress), kNamePlaceholder, state.playerName);
            break;
        default:
            con.printLine(tr(kSavonSurffariAddress));
            break;
    }
    con.pause(0);
    return SceneId::Internet;
}

// The opponents' mail, which brings half of what they sent.
SceneId moneyMail(GameState& state, console::Console& con) {
    con.clearScreen();
    con.printLine(tr("Sinulle on tullut postia!"_cp));
    con.printLine(tr("Paina nappia lukeaksesi postin."_cp));
    // Holds the notice on view; the mail's own page begins by clearing the screen.
    con.pause(0);

    // At 76 stars the frame is one character wider than the longest Finnish line of the mail,
    // which has 75.
    const std::string stars(kMailFrameWidth, '*');
    con.clearScreen();
    con.setColour(colour::BlinkingRed);
    con.printLine(tr("*VIESTIN LIITETIEDOSTOSTA ON HÄVINNYT 50%*"_cp));
    con.setColour(colour::Yellow);
    con.printLine(stars);
    con.printLine(tr("Ole hyvä, tässä lupaamamme kymppitonni."_cp));
    con.printLine(
        // TRANSLATORS: the first row of a sentence that the next row ends ("mutta toivotaan ...").
        tr("Muutamia ongelmia on ilmennyt rahan lähettämisessä sähköisesti aikaisemmin,"_cp));
    // TRANSLATORS: ends the sentence of the row above ("... sähköisesti aikaisemmin,").
    con.printLine(tr("mutta toivotaan että olet saanut koko viestin liitetiedostoineen."_cp));
    con.printLine("");
    con.printLine(tr("Rakkain terveisin: PahaKurkoHaters"_cp));
    con.printLine(stars);
    con.printLine("");
    con.setColour(colour::BrightWhite);
    // The sum is written out in the text, so it has to change together with `kMailMoney`.
    con.printLine(tr("Jaa, se taitaa meinata ettet saanut kuin 5000 mk."_cp));
    con.printLine(tr("Noooh, rahaa se on sekin!"_cp));
    state.money += kMailMoney;
    // Stops a second payment: `siteMoneySent` stays 1 for good, so without this flag each visit to
    // the web mail would add another 5000 mk.
    state.mailMoneyTaken = 1;
    con.pause(0);
    return SceneId::Internet;
}

// The click on the opponents' site: the page loads slowly, then tells what became of the money.
SceneId siteClick(GameState& state, console::Console& con) {
    // The site's page stays up through the first pause, and the second one holds an empty screen.
    con.pause(2);
    con.clearScreen();
    con.pause(2);
    // Has to be tested before the address: `hasMailAddress` is still 1 after the money was sent,
    // so in the other order this refusal would never be shown.
    if (state.siteMoneySent == 1) {
        con.printLine(tr("Sinulle on jo lähetetty rahaa aikaisemmin."_cp));
        con.printLine(tr("Periaatteemme on: 'kymppitonni per kotitalous'"_cp));
    } else if (state.hasMailAddress == 1) {
        con.printLine(
            tr("Kymppitonni on lähetetty sinulle rekisteröityyn e-mail osoitteeseen!"_cp));
        // No money changes hands yet. The flag makes the next visit to `webMail` show the mail,
        // and that is where the sum is added.
        state.siteMoneySent = 1;
    } else {
        // Nothing is recorded, so the player can fetch an address from the web mail and click
        // again.
        con.printLine(
            tr("E-mail osoitteelle varattu tila on jätetty tyhjäksi! Rahaa ei voitu lähettää"_cp));
    }
    con.pause(0);
    return SceneId::Internet;
}

}  // namespace

// Only leads onwards: the state is not used, and an answer outside 1 to 5 shows the menu again.
SceneId library(GameState&, console::Console& con) {
    con.clearScreen();
    framedTopBar(con, colour::Magenta);
    con.printLine(tr("Kirjastossa ollaan."_cp));
    con.printLine(tr("1 = Internettiin"_cp));
    con.printLine(tr("2 = Lainaa kirja"_cp));
    con.printLine(tr("3 = Tietokoneelle"_cp));
    con.printLine(tr("4 = Juttele kirjastontädeille"_cp));
    con.printLine(tr("5 = Alkuun..."_cp));
    framedBottomBar(con, colour::Magenta);
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) return SceneId::Internet;
    if (answer == "2"_cp) return SceneId::BookShelf;
    if (answer == "3"_cp) return SceneId::LibraryComputer;
    if (answer == "4"_cp) return SceneId::Librarians;
    if (answer == "5"_cp) return SceneId::TownHub;
    return SceneId::Library;
}

SceneId internet(GameState&, console::Console& con) {
    con.clearScreen();
    framedTopBar(con, colour::LightGrey);
    con.printLine(tr("Pari mopoa kyllä oli surffailemassa, mutta ammuit heidät."_cp));
    con.printLine(tr("Noniin, annas tulla niitä saitteja:"_cp));
    con.printLine(tr(kChannelSiteLine));
    con.printLine(tr(kVillainsPageLine));
    con.printLine(tr(kAdultSiteLine));
    con.printLine(tr(kWebMailSiteLine));
    con.printLine(tr("5 = Takaisin.."_cp));
    framedBottomBar(con, colour::LightGrey);
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) return SceneId::InternetChat;
    if (answer == "2"_cp) return SceneId::RebelSite;
    // Handled on the spot by a helper, while the other choices name a registered scene.
    if (answer == "3"_cp) return kickOut(con);
    if (answer == "4"_cp) return SceneId::WebMail;
    if (answer == "5"_cp) return SceneId::Library;
    return SceneId::Internet;
}

SceneId internetChat(GameState&, console::Console& con) {
    con.setColour(colour::BrightWhite);
    con.clearScreen();
    con.printLine(tr("Chattailemaan menossa vai?"_cp));
    con.printLine(tr("1 = Joo"_cp));
    con.printLine(tr("2 = Eikä"_cp));
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) {
        return resultScreen(con,
                            {tr("Ryhdyt häiriköimään ja joku lähettää sinulle e-mail pommin!"_cp),
                             tr("Sinua ei huvita chattia enää..."_cp)},
                            SceneId::Internet);
    }
    if (answer == "2"_cp) return SceneId::Internet;
    return SceneId::InternetChat;
}

SceneId webMail(GameState& state, console::Console& con) {
    // The mail comes once, on the first visit after the site has sent the money; every other
    // visit hands out an address.
    if (state.mailMoneyTaken == 1) return newMailAddress(state, con);
    if (state.siteMoneySent == 1) return moneyMail(state, con);
    return newMailAddress(state, con);
}

SceneId rebelSite(GameState& state, console::Console& con) {
    con.setColour(colour::LightRed);
    con.clearScreen();
    con.printLine(tr("Tervetuloa Pahan Kurkon vastustajat ry:n kotisivuille!"_cp));
    con.printLine(tr("Haluatko kymppitonnin e-mailitse?"_cp));
    con.printLine(tr("Jos haluat, niin klikkaa tästä:  ■"_cp));
    con.printLine("");
    con.printLine("");
    con.printLine(tr("Klikkaatko?"_cp));
    con.printLine(tr("1 = Klik Klik"_cp));
    con.printLine(tr("2 = Ei.."_cp));
    const console::Text answer = con.askLine("?"_cp);

    // The click is played out within this scene, and `siteClick` returns to the internet menu
    // whichever message it showed.
    if (answer == "1"_cp) return siteClick(state, con);
    if (answer == "2"_cp) return SceneId::Internet;
    return SceneId::RebelSite;
}

}  // namespace adventure
