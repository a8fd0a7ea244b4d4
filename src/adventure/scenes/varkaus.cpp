/*
 * Plays the town of Varkaus, where money can be made by selling the drug to the hippie and by
 * robbing the bank. The menu chooses the hippie's scene from handsUnwashed and drugHeld, while
 * bankRobbery looks at bankRobbed before it draws the outcome. drugSold and robberyLoot pay out
 * and change the matching flag in the same visit, which keeps either gain from being repeated at
 * once. Deaths go to the credits, and the way home is a bus ticket through busTicket.
 */
#include "adventure/scenes/varkaus.h"

#include "adventure/scenes/town_hub.h"
#include "adventure/screen_elements.h"
#include "i18n/language.h"

using console::operator""_cp;
using i18n::tr;

namespace adventure {

namespace {
// The sums are also written out in the scene texts, 700 in drugSold and 4000 in robberyLoot, so a
// changed constant needs its text changed as well.
constexpr float kHippiesPrice = 700;
constexpr float kLoot = 4000;
// One winning outcome out of two gives the 50% that the menu promises; the menu text must follow
// if either number changes.
constexpr int kRobberyOutcomes = 2;
constexpr int kRobberySucceeds = 1;
}  // namespace

SceneId varkaus(GameState& state, console::Console& con) {
    // Arriving without a mark sends the player home at once, below whatever is on the screen.
    if (state.money == 0) {
        // A player who pays for the trip here with the last 20 marks arrives with 0 and ends up in
        // this branch. The way back costs nothing.
        con.printLine(tr("Ei sulla oo rahaa!"_cp));
        con.pause(1);
        return SceneId::TownHub;
    }

    con.clearScreen();
    fundsHeader(con, state);
    framedTopBar(con, colour::LightMagenta);
    con.printLine(tr("Varkaudessa ollaan. Näet ihmisiä vähän jokapaikassa."_cp));
    con.printLine(tr("Eniten huomiota kiinnität kuitenkin johonkin hippiin."_cp));
    con.printLine(tr("1 = Puhu hipille"_cp));
    // xgettext:no-c-format
    con.printLine(tr("2 = Ryöstä pankki        (50% onnistumismahdollisuus!)"_cp));
    con.printLine(tr("3 = Alku                 (bussilippu -20mk)"_cp));
    framedBottomBar(con, colour::LightMagenta);
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) {
        // Unwashed hands kill the hippie whether or not there is a drug to sell.
        if (state.handsUnwashed == 1) return SceneId::HippieDeath;
        // Only the value 1 opens the offer; with any other value the hippie just asks for the
        // drug.
        if (state.drugHeld == 1) return SceneId::DrugOffer;
        return SceneId::HippieWants;
    }
    if (answer == "2"_cp) return SceneId::BankRobbery;
    // With 15 marks the menu still appears, since the sum is not zero, but the fare is refused and
    // the stranded dialog follows.
    if (answer == "3"_cp) return busTicket(state, SceneId::TownHub, SceneId::VarkausStranded);
    return SceneId::Varkaus;
}

SceneId hippieWants(GameState&, console::Console& con) {
    return resultScreen(con,
                        {tr("Hippi on vainoharhainen ja näyttäisi haluavan kamaa."_cp),
                         tr("Mielesi tekisi auttaa, mutta ei sinulla ole kamaa."_cp)},
                        SceneId::Varkaus);
}

SceneId hippieDeath(GameState&, console::Console& con) {
    return resultScreen(
        con,
        {tr("Tartutat vessaviruksen hippiin! Hippi kuolee, ja sinä joudut vankilaan!"_cp),
         tr("Vankilan suihkussa Jöpi raiskaa sinut kuoliaaksi."_cp)},
        SceneId::Credits);
}

// Asks without changing the state; the money and the drug change hands in drugSold, after a "1".
SceneId drugOffer(GameState&, console::Console& con) {
    con.clearScreen();
    con.printLine(tr("Hippi on vainoharhainen ja näyttäisi haluavan kamaa."_cp));
    con.printLine(tr("Myytkö hipille LSD:tä?"_cp));
    con.printLine(tr("1 = Joo"_cp));
    con.printLine(tr("2 = En"_cp));
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) return SceneId::DrugSold;
    if (answer == "2"_cp) return SceneId::Varkaus;  // the drug is kept for a later talk
    return SceneId::DrugOffer;
}

SceneId drugSold(GameState& state, console::Console& con) {
    con.clearScreen();
    con.printLine(tr("Ilahdutat hippiä, mutta hippi ei voi maksaa enempää kuin 700 mk"_cp));
    con.printLine(tr("Otat rahat vastaan ja annat hipin mennä."_cp));
    con.pause(0);
    state.money += kHippiesPrice;
    // Clearing the drug together with the payment limits the sale to one per drug. Left at 1, it
    // would bring the offer and another 700 marks at the next talk.
    state.drugHeld = kNoDrug;
    return SceneId::Varkaus;
}

SceneId varkausStranded(GameState&, console::Console& con) {
    // Printed below what is on the screen, so a repeated question stacks under the last one.
    return strandedDialog(con, SceneId::Varkaus, SceneId::VarkausStranded);
}

// A first robbery plays its preparations and then draws between loot and death. The state is left
// alone here; robberyLoot records the success.
SceneId bankRobbery(GameState& state, console::Console& con) {
    // The bank has been robbed once already: the police are waiting.
    if (state.bankRobbed == 1) return SceneId::ArrestDeath;

    con.clearScreen();
    con.printLine(tr("Otat sukkahoususi pois jalasta ja laitat ne päähäsi."_cp));
    con.pause(1);
    con.printLine(tr("Taitat viereisestä kuusesta oksan ja tunget sen taskuusi."_cp));
    con.pause(1);
    con.printLine(tr("Olet valmis pankki-ryöstöön!"_cp));
    con.pause(0);
    // The outcome is drawn only after the key, from the clock of that moment.
    con.reseedFromClock();
    if (con.roll(kRobberyOutcomes) == kRobberySucceeds) return SceneId::RobberyLoot;
    return SceneId::KnockoutDeath;
}

SceneId robberyLoot(GameState& state, console::Console& con) {
    con.clearScreen();
    con.printLine(
        tr("Viehkeät pankkineidit ovat kauhuissaan ja lappavat kiltisti rahat kassiin."_cp));
    con.printLine(tr("Sait jopa 4000 mk!!!"_cp));
    // A player who came with 30 marks leaves with 4030, still short of the villain's 10000.
    state.money += kLoot;
    // Sends the next attempt to ArrestDeath. A failed robbery needs no such mark, because it ends
    // the game.
    state.bankRobbed = 1;
    con.pause(0);
    return SceneId::Varkaus;
}

SceneId knockoutDeath(GameState&, console::Console& con) {
    return resultScreen(
        con,
        {tr("Joku urhea asiakas iskee sinua takaraivoon ja menetät tajuntasi!"_cp),
         tr("Herätessäsi huomaat olevasi vankilassa Jöpin käsittelyssä!"_cp), tr("Kuolit"_cp)},
        SceneId::Credits);
}

SceneId arrestDeath(GameState&, console::Console& con) {
    return resultScreen(con,
                        {tr("Kävelit suoraan poliisien syliin tyhmä!"_cp),
                         tr("Jouduit vankilaan, missä Jöpi raiskasi sinut hengiltä."_cp)},
                        SceneId::Credits);
}

}  // namespace adventure
