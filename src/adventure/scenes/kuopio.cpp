#include "adventure/scenes/kuopio.h"

#include "adventure/scenes/town_hub.h"
#include "adventure/screen_elements.h"
#include "i18n/language.h"

using console::operator""_cp;
using i18n::tr;

namespace adventure {

namespace {
constexpr float kDrugPrice = 400;
// Compared for equality, which works because `men` adds 1 at a time and returns to `kuopio`, where
// the count is tested before the men can be met again.
constexpr float kFatalBeatings = 3;
// Paid on the redhead's first, second and third visits, 2500 mk altogether.
constexpr float kFirstGift = 1000;
constexpr float kSecondGift = 1000;
constexpr float kLastGift = 500;
}  // namespace

SceneId kuopio(GameState& state, console::Console& con) {
    // Tested before the money, so a player who is both beaten three times and penniless dies
    // instead of being stranded.
    if (state.beatings == kFatalBeatings) return SceneId::BeatenDeath;
    // Once the brunette has taken everything, arriving penniless no longer strands the player.
    if (state.grannyRobbed != 1 && state.money == 0) return SceneId::KuopioStranded;

    con.clearScreen();
    fundsHeader(con, state);
    framedTopBar(con, colour::LightBlue);
    con.printLine(tr("Kuopiossa ollaan. Näet kaksi mustapukuista miestä."_cp));
    con.printLine(tr("1 = Juttele miehille"_cp));
    con.printLine(tr("2 = Etsi nainen"_cp));
    con.printLine(tr("3 = Alku            (bussilippu -20 mk)"_cp));
    framedBottomBar(con, colour::LightBlue);
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) return SceneId::Men;
    if (answer == "2"_cp) return SceneId::Women;
    if (answer == "3"_cp) return busTicket(state, SceneId::TownHub, SceneId::KuopioStranded);
    return SceneId::Kuopio;
}

// A purchase is possible once. With exactly 400 mk it leaves 0, and the hub then sends the player
// to `KuopioStranded` unless `grannyRobbed` is already 1.
SceneId men(GameState& state, console::Console& con) {
    if (state.menDone == 1) return SceneId::MenPushAway;
    con.clearScreen();
    con.printLine(tr("Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:"_cp));
    con.printLine(tr("-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?"_cp));
    con.printLine("");
    con.printLine(tr("1 = Haluut"_cp));
    con.printLine(tr("2 = Et haluu"_cp));
    const console::Text answer = con.askLine("?"_cp);

    // A player who cannot pay is beaten whatever he answered, a refusal included.
    if (state.money < kDrugPrice) {
        con.printLine(tr("Ei sulla ole rahaa! Miehet lyövät sinua."_cp));
        // `menDone` stays unset here, so the player can walk back to the men and be beaten again.
        // With 380 mk, three such talks bring the count to 3 and the hub returns `BeatenDeath`.
        state.beatings += 1;
        con.pause(0);
        return SceneId::Kuopio;
    }
    if (answer == "1"_cp) {
        state.drugHeld = 1;
        // Closes the deal for good: from now on `men` goes straight to `MenPushAway`, so the drug
        // cannot be bought twice.
        state.menDone = 1;
        state.money -= kDrugPrice;
        return SceneId::Kuopio;
    }
    if (answer == "2"_cp) {
        // This cannot throw away a drug bought here, since a purchase sets `menDone` and the
        // question is not asked again. The offer itself stays open after a refusal.
        state.drugHeld = kNoDrug;
        return SceneId::Kuopio;
    }
    return SceneId::Men;
}

SceneId menPushAway(GameState&, console::Console& con) {
    return resultScreen(con, {tr("Miehet tönivät sinut pois!"_cp)}, SceneId::Kuopio);
}

SceneId kuopioStranded(GameState&, console::Console& con) {
    con.clearScreen();
    return strandedDialog(con, SceneId::Kuopio, SceneId::KuopioStranded);
}

SceneId beatenDeath(GameState&, console::Console& con) {
    return resultScreen(con, {tr("Miehet ovat lyöneet sinua niin paljon että kuolet!"_cp)},
                        SceneId::Credits);
}

SceneId women(GameState&, console::Console& con) {
    con.clearScreen();
    con.printLine(tr("Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman."_cp));
    con.printLine(tr("1 = Blondi"_cp));
    con.printLine(tr("2 = Brunetti"_cp));
    con.printLine(tr("3 = Bunapää"_cp));
    con.printLine(tr("4 = Hyi! Naisia!"_cp));
    const console::Text answer = con.askLine("?"_cp);

    if (answer == "1"_cp) return SceneId::Blonde;
    if (answer == "2"_cp) return SceneId::Brunette;
    if (answer == "3"_cp) return SceneId::Redhead;
    // Refusing all three is fatal, and so is any answer that is no choice.
    return SceneId::NoWomenDeath;
}

SceneId noWomenDeath(GameState&, console::Console& con) {
    return resultScreen(con, {tr("Mikäs homo sinä olet?"_cp)}, SceneId::Credits);
}

SceneId blonde(GameState&, console::Console& con) {
    return resultScreen(
        con,
        {tr("Blondi ei oikein vaikuta kiinnostuneelta sinusta."_cp),
         // TRANSLATORS: the first row of a sentence that the next row ends ("paskaista
         // vessapaperia?").
         tr("Voisikohan se johtua siitä että kengänpohjaasi on tarttunut iso suikale"_cp),
         // TRANSLATORS: ends the sentence of the row above ("Voisikohan se johtua siitä ... iso
         // suikale").
         tr("paskaista vessapaperia?"_cp)},
        SceneId::Kuopio);
}

SceneId brunette(GameState& state, console::Console& con) {
    con.clearScreen();
    con.printLine(
        // TRANSLATORS: the first of three rows of one text; the next row goes on with "vuotiaaksi"
        // ("aged about 70").
        tr("Brunetti, joka vaikutti takaapäin vilkaistuna nuorelta, osoittautuukin n.70"_cp));
    con.printLine(
        // TRANSLATORS: the middle row: the row above ends with "n.70", this one's last word leads
        // into the next row ("rahasi! ...").
        tr("vuotiaaksi, mutta kiimaiseksi mummeliksi! Mummo raiskaa sinut ja vie kaikki"_cp));
    // TRANSLATORS: ends the sentence of the row above ("... vie kaikki").
    con.printLine(tr("rahasi! Onneksi säilyit sentään hengissä..."_cp));
    // Has to be set along with emptying the purse, because the hub runs next and would otherwise
    // strand the player for having 0 mk.
    state.grannyRobbed = 1;
    // Only the cash goes; `bankBalance` is left as it was.
    state.money = 0;
    con.pause(0);
    return SceneId::Kuopio;
}

SceneId redhead(GameState& state, console::Console& con) {
    // The gifts shrink from visit to visit; the fourth visit is one too many.
    if (state.redheadGifts == 1) {
        con.clearScreen();
        con.printLine(tr("Punapää ei tajua, ja antaa sinulle toiset 1000 mk!"_cp));
        // Counter and money move together, so each gift is paid once: the counter runs 0, 1, 2, 3
        // while the gifts add up to 1000, 2000 and 2500 mk.
        state.redheadGifts = 2;
        state.money += kSecondGift;
    } else if (state.redheadGifts == 2) {
        con.clearScreen();
        con.printLine(tr("Punapään rahat alkavat jo loppua, hän antaa sinulle vielä 500 mk!"_cp));
        state.redheadGifts = 3;
        state.money += kLastGift;
    } else if (state.redheadGifts == 3) {
        // Returns without changing the counter or the money already received.
        return SceneId::RedheadDeath;
    } else {
        // The first visit, when the counter still holds its starting 0.
        con.clearScreen();
        con.printLine(tr("Punapää haluaa sinusta äkkiä eroon ja antaa 1000 mk!"_cp));
        state.redheadGifts = 1;
        state.money += kFirstGift;
    }
    con.pause(0);
    return SceneId::Kuopio;
}

SceneId redheadDeath(GameState&, console::Console& con) {
    return resultScreen(
        con,
        {tr("No ei tämä punapää nyt NIIN tyhmä ole!"_cp),
         tr("Hän lyö sinua käsilaukulla ohimoon ja sinä kuolet."_cp), tr("Pitikö olla ahne?"_cp)},
        SceneId::Credits);
}

}  // namespace adventure
