#include "adventure/scenes/kiosk_toilet_bank.h"

#include "adventure/screen_elements.h"
#include "i18n/language.h"

using console::operator""_cp;
using i18n::tr;

namespace adventure {

namespace {
// The menus spell these amounts out as text, so a change to a constant has to be made in the menu
// lines as well.
constexpr float kToyPrice = 50;
constexpr float kSmallWithdrawal = 100;
constexpr float kMiddleWithdrawal = 200;
constexpr float kLargeWithdrawal = 300;

// Pays `amount` from the account when the balance covers it, with the machine's own line for
// that amount, printed below the menu; the new amounts show when the machine is drawn again.
SceneId withdraw(GameState& state, console::Console& con, float amount, std::string_view paidLine) {
    // A balance equal to the amount is enough: with 300 mk on the account, the 300 mk choice pays
    // and leaves 0. When the balance falls short, neither amount changes.
    if (state.bankBalance >= amount) {
        con.printLine(paidLine);
        state.money += amount;
        state.bankBalance -= amount;
    } else {
        con.printLine(tr("Ei sulla saldo riitä!!!"_cp));
    }
    // Keeps the line on view for a moment, because the machine's next run starts by clearing the
    // screen.
    con.pause(1);
    return SceneId::BankMachine;
}
}  // namespace

SceneId kiosk(GameState& state, console::Console& con) {
    con.clearScreen();
    // TRANSLATORS: the kiosk's money line; {mk} is the amount, up to five digits.
    moneyLine(con, tr("Sulla on {mk} mk rahaa!"_cp), state.money);
    framedTopBar(con, colour::Blue);
    con.printLine(tr("Olet ärrällä. Mitäs teet?"_cp));
    con.printLine(tr("1 = Osta feikki-tamagotchi/Menetä 50 mk"_cp));
    con.printLine(tr("2 = Chattaile myyjälle"_cp));
    con.printLine(tr("3 = Alkuun"_cp));
    framedBottomBar(con, colour::Blue);
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) {
        if (state.money < kToyPrice) {
            con.printLine(tr("Rahat ei riitä, onneksi.."_cp));
            con.pause(1);
            return SceneId::Kiosk;
        }
        return SceneId::TamagotchiBuy;
    }
    if (answer == "2"_cp) return SceneId::SellerChat;
    if (answer == "3"_cp) return SceneId::TownHub;
    return SceneId::Kiosk;
}

SceneId tamagotchiBuy(GameState& state, console::Console& con) {
    con.clearScreen();
    con.printLine(
        tr("Ostit sitten vinkuvan muovinpalasen, joka vielä hajoaa tiputtuaan lattialle!"_cp));
    con.printLine(tr("Kannatti tuhlata viiskymppiä..."_cp));
    state.money -= kToyPrice;
    con.pause(0);
    return SceneId::Kiosk;
}

SceneId sellerChat(GameState& state, console::Console& con) {
    // Toilet germs on the hands kill the seller before a word is said.
    if (state.handsUnwashed == 1) return SceneId::GermDeath;
    con.clearScreen();
    con.printLine(tr("Myyjä toistaa aneemisesti itselleen:"_cp));
    con.printLine(
        tr("-Videohylly pitää siivota, Videohylly pitää siivota, Videohylly pitää siivota.."_cp));
    con.pause(1);
    con.printLine("");
    con.printLine(tr("Päätät jättää myyjän rauhaan..."_cp));
    con.pause(0);
    return SceneId::Kiosk;
}

// Leaves the state alone; the choice takes effect in the scene it leads to.
SceneId toilet(GameState&, console::Console& con) {
    con.clearScreen();
    framedTopBar(con, colour::Cyan);
    con.printLine(tr("Aaaah, olosi helpottuu."_cp));
    con.printLine(tr("1 = Pese kädet"_cp));
    con.printLine(tr("2 = Älä pese"_cp));
    framedBottomBar(con, colour::Cyan);
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) return SceneId::WashHands;
    if (answer == "2"_cp) return SceneId::SkipWash;
    return SceneId::Toilet;
}

SceneId washHands(GameState&, console::Console& con) {
    // Washing does not undo an earlier visit: the hands stay marked as unwashed.
    return resultScreen(con, {tr("Peset kätesi käyttäen saippuaa, ja tunnet olosi puhtaaksi!"_cp)},
                        SceneId::TownHub);
}

SceneId skipWash(GameState& state, console::Console& con) {
    con.clearScreen();
    con.printLine(tr("Et pessyt käsiäsi."_cp));
    con.pause(0);
    // Nothing happens to the player yet: he returns to town, and the mark counts when `sellerChat`
    // tests it.
    state.handsUnwashed = 1;
    return SceneId::TownHub;
}

SceneId bankMachine(GameState& state, console::Console& con) {
    con.clearScreen();
    // TRANSLATORS: the cash machine's money line; {mk} is the amount, up to five digits.
    moneyLine(con, tr("Mania sulla on jopa {mk} mk!!!"_cp), state.money);
    framedTopBar(con, colour::Brown);
    con.printLine(
        tr("Menet automaatille. Laitat silvermaticin koneeseen ja rummutat tunnuslukusi"_cp));
    // TRANSLATORS: the amount follows on the same row ("Tilisi saldo: 200").
    con.printText(tr("Tilisi saldo:"_cp));
    con.printNumberLine(state.bankBalance);
    con.printLine(tr("1 = Otto 100 mk"_cp));
    con.printLine(tr("2 = Otto 200 mk"_cp));
    con.printLine(tr("3 = Otto 300 mk"_cp));
    con.printLine(tr("4 = Pois"_cp));
    framedBottomBar(con, colour::Brown);
    const console::Text answer = con.askLine("-"_cp);

    if (answer == "1"_cp)
        return withdraw(state, con, kSmallWithdrawal, tr("Kone sylkäsee sulle satkun."_cp));
    if (answer == "2"_cp)
        return withdraw(state, con, kMiddleWithdrawal, tr("Kone sylkäsee sulle kaks satkuu."_cp));
    if (answer == "3"_cp)
        return withdraw(state, con, kLargeWithdrawal, tr("Kone sylkäsee sulle kolme satkuu."_cp));
    if (answer == "4"_cp) return SceneId::TownHub;
    return SceneId::BankMachine;
}

}  // namespace adventure
