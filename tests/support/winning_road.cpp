/*
 * Drives the game as a player would: sends a step's keys, waits until the expected text is on the
 * emulated screen, then lets the output settle before the next step. The steps before the robbery,
 * its two outcomes and the table of steps after it run in strict order, each relying on the screen
 * the last one left. The first wait that fails ends the run as `Stuck`.
 */
#include "support/winning_road.h"

#include <functional>
#include <utility>

#include "support/landmarks.h"

namespace testing_support {

namespace {

constexpr const char* kLeft = "\x1b[D";  // ends a pause and leaves nothing in the answer

// Each row holds the keys to send and a text of the screen they lead to. The sums follow from one
// another, so a row cannot be dropped or moved alone: 8790 + 1000 + 1000 + 500 makes 11290.
// Neighbouring rows wait for different texts, so the text just waited for cannot satisfy the next
// wait.
const std::pair<const char*, const char*> kAfterTheRobbery[] = {
    {kLeft, "Rahavarannot sinulla ovat: 4030 mk!"},
    {"3\r", "Rahavarannot sinulla ovat: 4010 mk!"},
    {"4\r", "Mania sulla on jopa 4010 mk!!!"},
    {"2\r", "Mania sulla on jopa 4210 mk!!!"},
    {"4\r", "Rahavarannot sinulla ovat: 4210 mk!"},
    {"1\r", "Kirjastossa ollaan."},
    {"1\r", "Noniin, annas tulla niitä saitteja:"},
    {"4\r", "Uusi osoitteesi on:"},
    {kLeft, "Noniin, annas tulla niitä saitteja:"},
    {"2\r", "Klikkaatko?"},
    {"1\r", "Kymppitonni on lähetetty sinulle rekisteröityyn e-mail osoitteeseen!"},
    {kLeft, "Noniin, annas tulla niitä saitteja:"},
    {"4\r", "Sinulle on tullut postia!"},
    {kLeft, "Noooh, rahaa se on sekin!"},
    {kLeft, "Noniin, annas tulla niitä saitteja:"},
    {"5\r", "Kirjastossa ollaan."},
    {"5\r", "Rahavarannot sinulla ovat: 9210 mk!"},
    {"5\r", "Rahavarannot sinulla ovat: 9190 mk!"},
    {"1\r", "-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?"},
    {"1\r", "Rahavarannot sinulla ovat: 8790 mk!"},
    {"2\r", "Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman."},
    {"3\r", "Punapää haluaa sinusta äkkiä eroon ja antaa 1000 mk!"},
    {kLeft, "Rahavarannot sinulla ovat: 9790 mk!"},
    {"2\r", "Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman."},
    {"3\r", "Punapää ei tajua, ja antaa sinulle toiset 1000 mk!"},
    {kLeft, "Rahavarannot sinulla ovat: 10790 mk!"},
    {"2\r", "Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman."},
    {"3\r", "Punapään rahat alkavat jo loppua, hän antaa sinulle vielä 500 mk!"},
    {kLeft, "Rahavarannot sinulla ovat: 11290 mk!"},
    {"3\r", "Rahavarannot sinulla ovat: 11270 mk!"},
    {"6\r", "Rahavarannot sinulla ovat: 11250 mk!"},
    {"1\r", "Myytkö hipille LSD:tä?"},
    {"1\r", "Otat rahat vastaan ja annat hipin mennä."},
    {kLeft, "Rahavarannot sinulla ovat: 11950 mk!"},
    {"3\r", "Rahavarannot sinulla ovat: 11930 mk!"},
    {"7\r", kTaxProposal},
    {"1\r", "Pääsit siis pelin läpi. Toivottavasti olet nyt onnellinen."},
};

}  // namespace

RoadEnd playWinningRoad(PtySession& game, std::string& where, double stepSeconds) {
    const auto stuck = [&](const std::string& text) {
        where = text + "\n" + game.mirror().text();
        return RoadEnd::Stuck;
    };
    // Ends a pause and waits for what follows it. A key typed before the pause begins does not
    // end it, so on a busy machine the key may have to be sent again; a spare one does nothing
    // at the menu that follows.
    const auto endPause = [&](const std::function<bool(const VtermMirror&)>& shown) {
        // The five tries share one step's time: with the default 10 seconds each waits up to 2.
        for (int tries = 0; tries < 5; ++tries) {
            game.send(kLeft);
            if (game.waitFor(shown, stepSeconds / 5)) {
                game.waitQuiet();
                return true;
            }
        }
        return false;
    };
    // Keys other than `kLeft` are sent once, because a repeated "1\r" could answer the question
    // that comes next. The comparison is by content, as `keys` is a string.
    const auto step = [&](const std::string& keys, const std::string& text) {
        const auto shown = [&text](const VtermMirror& m) { return screenContains(m, text); };
        if (keys == kLeft) return endPause(shown);
        game.send(keys);
        const bool reached = game.waitFor(shown, stepSeconds);
        game.waitQuiet();
        return reached;
    };
    if (!game.waitForText(kNameQuestion, stepSeconds)) return stuck(kNameQuestion);
    game.send("Voittaja\r");
    // The switch to the alternate screen is an escape sequence and leaves no text on the mirrored
    // screen, so it is looked for in the raw output.
    if (!game.waitFor(
            [&](const auto&) { return game.output().find("\x1b[?1049h") != std::string::npos; },
            stepSeconds))
        return stuck("the intro");
    // The name in the greeting must be the one typed above.
    const std::pair<std::string, std::string> toTheRobbery[] = {
        {" ", welcome("Voittaja")},
        {"1\r", "Rahavarannot sinulla ovat: 50 mk!"},
        {"6\r", "Rahavarannot sinulla ovat: 30 mk!"},
        {"2\r", "Olet valmis pankki-ryöstöön!"},
    };
    for (const auto& [keys, text] : toTheRobbery)
        if (!step(keys, text)) return stuck(text);
    // Either outcome ends the wait; if only success did, a failed robbery would use up all the
    // tries and be reported as `Stuck`.
    if (!endPause([](const VtermMirror& m) {
            return screenContains(m, "Sait jopa 4000 mk!!!") || screenContains(m, "Kuolit");
        }))
        return stuck("the robbery's outcome");
    if (screenContains(game.mirror(), "Kuolit")) return RoadEnd::RobberyFailed;
    // The 30 marks left before the robbery and its 4000 make the 4030 that the first row expects.
    for (const auto& [keys, text] : kAfterTheRobbery)
        if (!step(keys, text)) return stuck(text);
    // The victory's text is not enough for `Won`: the program must also end in time.
    if (!game.waitExit(stepSeconds)) return stuck("the end of the program");
    return RoadEnd::Won;
}

}  // namespace testing_support
