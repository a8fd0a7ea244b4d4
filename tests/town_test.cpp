/*
 * Plays the town menu, the town hall form and the endings behind it on a scripted console, and
 * checks the next scene, the money and the screen. Keys and money are set first, because the game
 * takes its input from what was queued. A step plays one scene and returns the scene that follows,
 * while a run goes on through the scenes until the program ends or the keys are used up. Tests
 * that stop at a question therefore queue no further keys and look at the screen left behind.
 */
#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "support/known_screens.h"
#include "support/screen_text.h"

namespace {

using adventure::SceneId;
using testing_support::Game;

TEST(TownHub, TheMenuWithTheMoneyLine) {
    Game game;
    game.type("1\r");
    game.run(SceneId::TitleMenu);
    EXPECT_SCREEN(game.screen(), testing_support::townMenuScreen(50));
    EXPECT_ROW_COLOURS(game.screen(), "e\n4\nf\nf\nf\nf\nf\nf\nf\nf\n6\n4\nf");
    EXPECT_EQ(game.screen().cell(8, 18).code, '(');
    EXPECT_EQ(game.screen().cell(9, 18).code, '(');
}

TEST(TownHub, EachAnswerLeadsToItsPlace) {
    struct Case {
        const char* answer;
        SceneId next;
    };
    // Answers are compared as text, not as numbers: "08" is not 8 and draws the menu again. Blanks
    // around a plain answer are dropped, so " 7 " opens the town hall, but quotes keep the blank
    // in "7 " and it matches nothing.
    const Case cases[] = {
        {"1\r", SceneId::Library},     {"2\r", SceneId::Kiosk},        {"3\r", SceneId::Toilet},
        {"4\r", SceneId::BankMachine}, {"5\r", SceneId::Kuopio},       {"6\r", SceneId::Varkaus},
        {"7\r", SceneId::TownHall},    {"8\r", SceneId::Credits},      {"9\r", SceneId::TownHub},
        {"0\r", SceneId::TownHub},     {"08\r", SceneId::TownHub},     {"\r", SceneId::TownHub},
        {" 7 \r", SceneId::TownHall},  {"\"7 \"\r", SceneId::TownHub},
    };
    for (const Case& c : cases) {
        // A fresh game for each case keeps the fare paid for answer 5 or 6 out of the next one.
        // The starting money must cover a ticket, or those two would lead back to the menu.
        Game game;
        game.type(c.answer);
        EXPECT_EQ(game.step(SceneId::TownHub), c.next) << testing::PrintToString(c.answer);
    }
}

TEST(TownHub, ABusTicketCostsTwentyMarksOrIsRefused) {
    struct Case {
        float money;
        const char* answer;
        SceneId next;
        float after;
    };
    // 20 marks is the boundary: it buys the ticket and leaves 0, while 10 is refused and stays 10.
    const Case cases[] = {
        {50, "5\r", SceneId::Kuopio, 30},  {50, "6\r", SceneId::Varkaus, 30},
        {20, "5\r", SceneId::Kuopio, 0},   {20, "6\r", SceneId::Varkaus, 0},
        {10, "5\r", SceneId::TownHub, 10}, {10, "6\r", SceneId::TownHub, 10},
        {0, "5\r", SceneId::TownHub, 0},   {0, "6\r", SceneId::TownHub, 0},
    };
    for (const Case& c : cases) {
        Game game;
        game.state.money = c.money;
        game.type(c.answer);
        EXPECT_EQ(game.step(SceneId::TownHub), c.next) << c.money << c.answer;
        EXPECT_EQ(game.state.money, c.after) << c.money << c.answer;
        // The rows count from 0 here, so index 13 is screen row 14, just below the prompt in row
        // 13. After a paid ticket that row must be empty.
        const std::string refusal = testing_support::textRows(game.screen())[13];
        EXPECT_EQ(refusal, c.next == SceneId::TownHub ? "Sulla ei oo rahaa!" : "");
    }
}

TEST(TownHub, TheRefusalStaysOneSecondBelowTheMenu) {
    Game game;
    game.state.money = 10;
    game.type("5\r");
    const console::Nanos before = game.platform.now();
    game.step(SceneId::TownHub);
    // Only a lower bound on the scripted clock: the pause must last at least until the start of
    // tick 17, and a longer one passes too.
    EXPECT_GE(game.platform.now() - before, console::tickStart(17));
    EXPECT_EQ(testing_support::textRows(game.screen())[12], "?5");
}

TEST(TownHub, MoneyBelowZeroIsShownAndKeptAsZero) {
    Game game;
    game.state.money = -20;
    game.run(SceneId::TownHub);
    // The stored amount is corrected as well as the printed one, so later scenes do not see the
    // debt.
    EXPECT_EQ(game.state.money, 0);
    EXPECT_EQ(testing_support::textRows(game.screen())[0], "Rahavarannot sinulla ovat: 0 mk!");
}

TEST(TownHub, QuittingClearsTheScreenForTheClosingLines) {
    Game game;
    game.type("8\r");
    const auto end = game.run(SceneId::TownHub);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(testing_support::textRows(game.screen())[2], "Web:");
}

// The line break right after the opening bracket is not a screen row: the text starts in row 1,
// which puts the upper bar in row 4, where the colour check below expects its 8.
const char* const kTownHall = R"(
Kunnantalo. Byrokratian tyyssija pyytää sinua täyttämään yhden lomakkeen
ennenkuin pääset chattimaan Pahan Kurkon kanssa.

▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
The Lomake:
Mitä asianne koskee?
1 = Lahjoitus johtajan poistumisen toivossa
2 = Vero-ehdotus
▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
?)";

TEST(TownHall, TheForm) {
    Game game;
    game.type("7\r");
    game.run(SceneId::TownHub);
    EXPECT_SCREEN(game.screen(), kTownHall);
    EXPECT_ROW_COLOURS(game.screen(), "f\nf\n\n8\nf\nf\nf\nf\n8\nf");
}

TEST(TownHall, TheDonationWinsFrom10000MarksAndOtherwiseTakesTheMoney) {
    struct Case {
        float money;
        SceneId next;
    };
    // The limit is inclusive: 10000 wins and 9990, ten marks less, does not.
    for (const Case c : {Case{9990, SceneId::Shortfall}, Case{10000, SceneId::Victory},
                         Case{10010, SceneId::Victory}, Case{0, SceneId::Shortfall}}) {
        Game game;
        game.state.money = c.money;
        game.type("1\r");
        EXPECT_EQ(game.step(SceneId::TownHall), c.next) << c.money;
        // The form is already cleared when the step returns, so the next scene starts on an empty
        // screen.
        EXPECT_SCREEN(game.screen(), "");
    }
}

TEST(TownHall, OtherAnswersRedrawTheForm) {
    for (const char* answer : {"3\r", "01\r", "\r"}) {
        Game game;
        game.type(answer);
        EXPECT_EQ(game.step(SceneId::TownHall), SceneId::TownHall);
    }
}

TEST(TownHall, AShortfallTakesTheMoneyAndReturnsToTheTownMenu) {
    Game game;
    game.state.money = 9990;
    game.type("1\r");
    // This key dismisses the shortfall message. The run then stops at the town menu's question,
    // with the money line showing 0.
    game.type("k");
    game.run(SceneId::TownHall);
    EXPECT_EQ(game.state.money, 0);
    EXPECT_EQ(testing_support::textRows(game.screen())[0], "Rahavarannot sinulla ovat: 0 mk!");
    Game shortfall;
    shortfall.state.money = 500;
    // With no key queued, the scene draws its message and then throws while waiting for one, which
    // leaves the text on the screen to be compared.
    EXPECT_THROW(shortfall.step(SceneId::Shortfall), console::ScriptExhausted);
    EXPECT_SCREEN(shortfall.screen(), R"(
Sinulta puuttuu rahaa! Paha Kurko vie kaikki tähän asti keräämäsi rahat, mutta
ei suostu poistumaan Leppävirralta. Ikävää.)");
}

TEST(TownHall, TheTaxProposalKillsAndTheClosingLinesFollowBelow) {
    Game game;
    game.type("2\r");
    game.type("k");
    const auto end = game.run(SceneId::TownHall);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    EXPECT_SCREEN(game.screen(), R"(
Ehdotat uusia veroja. Ehdotuksesi hyväksytään ja Leppävirran köyhä kansa tappaa
sinut. Kannattiko?


Web:

http://www.kuikkalabs.example/

* Infoa Kuikkalabsista
* Uusimmat pelit ja päivitykset

E-mail:

kuikkalabs@kuikkalabs.example)");
}

TEST(Victory, RedToTheEdgesAndTheProgramEndsAtOnce) {
    Game game;
    game.state.money = 11970;
    game.type("1\r");
    // No key is queued after the answer, so a further wait would use up the script and the run
    // would not report that the program ended.
    const auto end = game.run(SceneId::TownHall);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    EXPECT_SCREEN(game.screen(), R"(
Jee! Rahasi riittävät Pahan Kurkon pois saamiseen Lepiskältä!!!
Kun Paha Kurko on Leppävirran rajojen ulkopuolella, suomalaiset ampuvat hänet
haulikolla. Tuon saman laukauksen aikaan Leppävirrallekin palaa järjestys
ja Kommarit hirtetään roviolla :)
Itsenäisyydestään Leppävirta ei kuitenkaan luovu.
Uudeksi johtajaksi valitaan Aarne Holm joka tekee Leppävirrasta teollisuusmaan
ja saa Leppävirran talouden suureen nousuun! Leppävirta on nyt maailman rikkain
maa!!! Kaikki tämä on sinun ja Aarne Holmin ansiota.

Pääsit siis pelin läpi. Toivottavasti olet nyt onnellinen.)");
    std::string red;
    // Builds 25 rows of 80 red background digits, so cells without text must be red too.
    for (int r = 0; r < 25; ++r) red += std::string(80, '4') + "\n";
    EXPECT_BACKGROUNDS(game.screen(), red);
    EXPECT_ROW_COLOURS(game.screen(), "f\nf\nf\nf\nf\nf\nf\nf\n\nf");
    // The text ends in row 10, counting the blank row 9, which leaves the cursor in row 11.
    EXPECT_EQ(game.screen().cursorRow(), 11);
    EXPECT_EQ(game.platform.waits(), 1) << "no key is awaited after the form's answer";
}

}  // namespace
