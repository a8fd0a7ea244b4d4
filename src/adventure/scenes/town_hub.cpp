/*
 * Shows the home town's menu, from which the other places are reached, and holds the fare logic
 * that other towns share. busTicket takes the fare and picks the next scene, but prints nothing;
 * its callers show the refusal, either as the short message here or through strandedDialog.
 */
#include "adventure/scenes/town_hub.h"

#include "adventure/screen_elements.h"
#include "i18n/language.h"

using console::operator""_cp;
using i18n::tr;

namespace adventure {

namespace {
constexpr float kTicketPrice = 20;
}  // namespace

SceneId busTicket(GameState& state, SceneId destination, SceneId refused) {
    if (state.money >= kTicketPrice) {
        // The fare is taken only when the trip goes ahead: 50 marks become 30, exactly 20 become
        // 0, and 19 stay 19 with `refused` returned.
        state.money -= kTicketPrice;
        return destination;
    }
    return refused;
}

SceneId strandedDialog(console::Console& con, SceneId town, SceneId again) {
    con.printLine(tr("Sulla ei oo rahaa! Et pääse takasin kotiin."_cp));
    con.printLine(tr("Voi.."_cp));
    con.printLine(tr("1 = Lopeta peli"_cp));
    con.printLine(tr("2 = Jatka peliä"_cp));
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) return SceneId::Credits;
    if (answer == "2"_cp) return town;
    // `again` should name the scene that called this dialog, or an unknown answer would lead
    // elsewhere instead of repeating the question.
    return again;
}

SceneId townHub(GameState& state, console::Console& con) {
    // Lifts a negative sum to zero before the header shows it and before a fare is checked.
    if (state.money < 0) state.money = 0;
    con.clearScreen();
    fundsHeader(con, state);
    framedTopBar(con, colour::Red);
    con.printLine(tr("Taitaa olla aika kerätä rahaa! Mistä aloitat?"_cp));
    con.printLine(tr("1 = Kirjasto"_cp));
    con.printLine(tr("2 = R-kioski"_cp));
    con.printLine(tr("3 = Vessa"_cp));
    con.printLine(tr("4 = Pankki"_cp));
    con.printLine(tr("5 = Kuopio       (bussilippu -20mk)"_cp));
    con.printLine(tr("6 = Varkaus      (bussilippu -20mk)"_cp));
    con.printLine(tr("7 = Kunnantalo! Pahan Kurkon päämaja."_cp));
    con.setColour(colour::Brown);
    con.printLine(tr("8 = Pois pelistä"_cp));
    framedBottomBar(con, colour::Red);
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) return SceneId::Library;
    if (answer == "2"_cp) return SceneId::Kiosk;
    if (answer == "3"_cp) return SceneId::Toilet;
    if (answer == "4"_cp) return SceneId::BankMachine;
    if (answer == "5"_cp || answer == "6"_cp) {
        const SceneId destination = answer == "5"_cp ? SceneId::Kuopio : SceneId::Varkaus;
        const SceneId next = busTicket(state, destination, SceneId::TownHub);
        // TownHub stands for a refused ticket here. That works because neither destination is
        // TownHub; a new one that was would be reported as lack of money.
        if (next == SceneId::TownHub) {
            con.printLine(tr("Sulla ei oo rahaa!"_cp));
            con.pause(1);
        }
        return next;
    }
    if (answer == "7"_cp) return SceneId::TownHall;
    if (answer == "8"_cp) {
        con.clearScreen();
        return SceneId::Credits;
    }
    return SceneId::TownHub;
}

}  // namespace adventure
