/*
 * Plays the Varkaus scenes against a scripted console and checks the game state, the clock, the
 * random generator and the screen at each wait. A test sets up a fresh Game, scripts its keys,
 * then either steps one scene to learn which comes next, or runs on from scene to scene until the
 * program ends or the keys run out. Expected screens are joined from shared menu and closing rows
 * plus literal text. State, clock and generator have to be set before the step they influence,
 * because the robbery mixes the clock into the generator to make its roll.
 */
#include "adventure/scenes/varkaus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/game_harness.h"
#include "support/known_screens.h"
#include "support/screen_text.h"

namespace {

using adventure::SceneId;
using testing_support::closingLinesRows;
using testing_support::Game;
using testing_support::textRows;
using testing_support::townMenuRows;
using testing_support::varkausMenuRows;

// A generator state and two times of day that, mixed into it, roll 1 and 2 of 2.
constexpr std::uint32_t kRobberyGenerator = 0x123456;
// Both times depend on kRobberyGenerator: the low byte 56 of 123456 survives in both mixed states,
// so the clock alone does not fix the roll. In a 24-bit range 2226C1 lies in the lower half and
// A1C6C1 in the upper. If the generator value changes, the states noted here and the expected ones
// in the robbery tests must be worked out again.
constexpr console::TimeOfDay kLuckyTime{12, 0, 1, 0};    // state 58C556, rolled to 2226C1
constexpr console::TimeOfDay kUnluckyTime{12, 0, 0, 0};  // state 58E556, rolled to A1C6C1

// Starts in the hub so that the fare is part of the check: the hub menu shows 50, answer 6 takes
// 20, and the Varkaus menu shows 30.
TEST(Varkaus, TheMenuAfterTheBusFromTheHub) {
    Game game;
    game.type("6\r");
    game.run(SceneId::TownHub);
    // Rows inside the raw strings start in the first column because any indentation would become
    // part of the expected text.
    EXPECT_TIMELINE(game, R"(
)" + townMenuRows(50) + R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "6\r"
)" + varkausMenuRows(30) + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by the end of the script)");
}

// Exactly 20 is enough for the bus there, but it leaves 0, and with that the Varkaus scene returns
// to the hub instead of showing its menu.
TEST(Varkaus, ArrivingWithoutMoneyGoesHomeAfterASecond) {
    Game game;
    game.state.money = 20;
    game.type("6\r");
    // Steps one scene at a time so that the clock can be read between the fare and the pause.
    ASSERT_EQ(game.step(SceneId::TownHub), SceneId::Varkaus);
    EXPECT_EQ(game.state.money, 0);
    const console::Nanos before = game.platform.now();
    EXPECT_EQ(game.step(SceneId::Varkaus), SceneId::TownHub);
    // The pause ends on a tick boundary counted from the tick it began in, not a fixed time after
    // it began. Begun in the middle of tick 3, it would end at the start of tick 21.
    EXPECT_EQ(game.platform.now(), console::tickStart(console::tickAt(before) + 18));
    game.run(SceneId::TownHub);
    // The second screen still says 20 although the money is already 0: the message is printed
    // below the old hub menu, which is redrawn with 0 only when the hub runs again.
    EXPECT_TIMELINE(game, R"(
)" + townMenuRows(20) + R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "6\r"
)" + townMenuRows(20) + R"(f  |?6
f  |Ei sulla oo rahaa!
cursor hidden
== pause 18 ticks, ended by time
)" + townMenuRows(0) + R"(f  |?
cursor 13,2 underline
== wait for a key, ended by the end of the script)");
}

// Each row steps a single scene, so it checks only the choice of the next scene and what that one
// step does to the state. Effects that belong to the next scene do not show here.
TEST(Varkaus, EachAnswerLeadsToItsScene) {
    struct Case {
        SceneId scene;
        float money;
        float handsUnwashed;
        // Only the value 1 leads to the offer; 0 and kNoDrug both lead to HippieWants. No step in
        // this table changes the field, so there is no column for its value afterwards.
        float drugHeld;
        // Spaces around the answer are ignored, yet "01" is refused, so an answer has to match as
        // text and not as a number. An empty or unknown answer leads back to the same scene.
        const char* answer;
        SceneId next;
        // Differs from money only where the ride home is paid: 50 becomes 30 and 20 becomes 0,
        // while 19 is one short and stays 19. Accepting the offer leaves 50, as the payment
        // belongs to the DrugSold step.
        float moneyAfter;
    };
    // The rows with unwashed hands cover both drug values, because the hands are decided on before
    // the drug.
    const Case cases[] = {
        {SceneId::Varkaus, 50, 0, 0, "1\r", SceneId::HippieWants, 50},
        {SceneId::Varkaus, 50, 0, adventure::kNoDrug, "1\r", SceneId::HippieWants, 50},
        {SceneId::Varkaus, 50, 0, 1, "1\r", SceneId::DrugOffer, 50},
        {SceneId::Varkaus, 50, 1, 0, "1\r", SceneId::HippieDeath, 50},
        {SceneId::Varkaus, 50, 1, 1, "1\r", SceneId::HippieDeath, 50},
        {SceneId::Varkaus, 50, 0, 0, "2\r", SceneId::BankRobbery, 50},
        {SceneId::Varkaus, 50, 0, 0, "3\r", SceneId::TownHub, 30},
        {SceneId::Varkaus, 20, 0, 0, "3\r", SceneId::TownHub, 0},
        {SceneId::Varkaus, 19, 0, 0, "3\r", SceneId::VarkausStranded, 19},
        {SceneId::Varkaus, 50, 0, 0, " 3 \r", SceneId::TownHub, 30},
        {SceneId::Varkaus, 50, 0, 0, "4\r", SceneId::Varkaus, 50},
        {SceneId::Varkaus, 50, 0, 0, "01\r", SceneId::Varkaus, 50},
        {SceneId::Varkaus, 50, 0, 0, "\r", SceneId::Varkaus, 50},
        {SceneId::DrugOffer, 50, 0, 1, "1\r", SceneId::DrugSold, 50},
        {SceneId::DrugOffer, 50, 0, 1, "2\r", SceneId::Varkaus, 50},
        {SceneId::DrugOffer, 50, 0, 1, "3\r", SceneId::DrugOffer, 50},
        {SceneId::DrugOffer, 50, 0, 1, "\r", SceneId::DrugOffer, 50},
        {SceneId::VarkausStranded, 10, 0, 0, "1\r", SceneId::Credits, 10},
        {SceneId::VarkausStranded, 10, 0, 0, "2\r", SceneId::Varkaus, 10},
        {SceneId::VarkausStranded, 10, 0, 0, "3\r", SceneId::VarkausStranded, 10},
        {SceneId::VarkausStranded, 10, 0, 0, "\r", SceneId::VarkausStranded, 10},
    };
    for (const Case& c : cases) {
        Game game;
        game.state.money = c.money;
        game.state.handsUnwashed = c.handsUnwashed;
        game.state.drugHeld = c.drugHeld;
        game.type(c.answer);
        // Names the failing row, since all rows share the same expectations in the loop.
        // PrintToString makes the Enter and the spaces in an answer visible.
        const std::string what = std::string(adventure::sceneName(c.scene)) + " " +
                                 testing::PrintToString(c.answer) + " money " +
                                 std::to_string(c.money) + " drug " + std::to_string(c.drugHeld);
        EXPECT_EQ(game.step(c.scene), c.next) << what;
        // Exact comparison of floats is fine here: the amounts are small whole numbers, which a
        // float holds exactly.
        EXPECT_EQ(game.state.money, c.moneyAfter) << what;
        EXPECT_EQ(game.state.drugHeld, c.drugHeld) << what;
    }
}

// Each death waits for a key, then keeps its text on the screen and adds two blank rows and the
// closing lines. Two rows of text leave the cursor on row 15; KnockoutDeath has three, so it ends
// on row 16.
TEST(Varkaus, EveryDeathEndsWithTheClosingLinesBelowItsText) {
    struct Case {
        const char* name;
        float handsUnwashed;
        float bankRobbed;
        // One entry for each wait or pause in the timeline, in order. An entry too few would stop
        // the run at a wait before the program ends.
        std::vector<std::string> keys;
        std::string timeline;  // what the player sees, wait by wait
    };
    // The rows pick their death through the state: unwashed hands for the first, the roll for the
    // second, an earlier robbery for the third. The third needs only two keys because the arrest
    // comes with neither pauses nor a roll.
    const Case cases[] = {
        {"HippieDeath",
         1,
         0,
         {"1\r", "k"},
         R"(
)" + varkausMenuRows(50) +
             R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
f  |Tartutat vessaviruksen hippiin! Hippi kuolee, ja sinä joudut vankilaan!
f  |Vankilan suihkussa Jöpi raiskaa sinut kuoliaaksi.
cursor hidden
== wait for a key, ended by key "k"
f  |Tartutat vessaviruksen hippiin! Hippi kuolee, ja sinä joudut vankilaan!
f  |Vankilan suihkussa Jöpi raiskaa sinut kuoliaaksi.
   |
   |
)" + closingLinesRows() +
             R"(cursor 15,1 block
== the program ends with status 0)"},
        // The first three keys end the robbery's pauses; the roll then gives 2.
        {"KnockoutDeath",
         0,
         0,
         {"2\r", "a", "b", "c", "k"},
         R"(
)" + varkausMenuRows(50) +
             R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "2\r"
f  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
cursor hidden
== pause 18 ticks, ended by key "a"
f  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
f  |Taitat viereisestä kuusesta oksan ja tunget sen taskuusi.
cursor hidden
== pause 18 ticks, ended by key "b"
f  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
f  |Taitat viereisestä kuusesta oksan ja tunget sen taskuusi.
f  |Olet valmis pankki-ryöstöön!
cursor hidden
== wait for a key, ended by key "c"
f  |Joku urhea asiakas iskee sinua takaraivoon ja menetät tajuntasi!
f  |Herätessäsi huomaat olevasi vankilassa Jöpin käsittelyssä!
f  |Kuolit
cursor hidden
== wait for a key, ended by key "k"
f  |Joku urhea asiakas iskee sinua takaraivoon ja menetät tajuntasi!
f  |Herätessäsi huomaat olevasi vankilassa Jöpin käsittelyssä!
f  |Kuolit
   |
   |
)" + closingLinesRows() +
             R"(cursor 16,1 block
== the program ends with status 0)"},
        {"ArrestDeath",
         0,
         1,
         {"2\r", "k"},
         R"(
)" + varkausMenuRows(50) +
             R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "2\r"
f  |Kävelit suoraan poliisien syliin tyhmä!
f  |Jouduit vankilaan, missä Jöpi raiskasi sinut hengiltä.
cursor hidden
== wait for a key, ended by key "k"
f  |Kävelit suoraan poliisien syliin tyhmä!
f  |Jouduit vankilaan, missä Jöpi raiskasi sinut hengiltä.
   |
   |
)" + closingLinesRows() +
             R"(cursor 15,1 block
== the program ends with status 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        game.state.handsUnwashed = c.handsUnwashed;
        game.state.bankRobbed = c.bankRobbed;
        // Set for all rows, though only KnockoutDeath reaches a roll. Without both values its
        // outcome would not be fixed at 2.
        game.con.generator().setState(kRobberyGenerator);
        game.platform.setTimeOfDay(kUnluckyTime);
        for (const std::string& keys : c.keys) game.type(keys);
        const auto end = game.run(SceneId::Varkaus);
        // Tells a real end of the program from a run that merely ran out of keys.
        EXPECT_TRUE(end.ended);
        EXPECT_EQ(end.status, 0);
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// Holding the drug would normally bring up the offer, so this run shows that the hands win: the
// timeline goes from the menu straight to the death, and the money stays at the starting 50.
TEST(Varkaus, UnwashedHandsKillTheHippieEvenWhileTheDrugIsHeld) {
    Game game;
    game.state.handsUnwashed = 1;
    game.state.drugHeld = 1;
    game.type("1\r");
    game.type("k");
    const auto end = game.run(SceneId::Varkaus);
    EXPECT_TRUE(end.ended);
    EXPECT_TIMELINE(game, R"(
)" + varkausMenuRows(50) + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
f  |Tartutat vessaviruksen hippiin! Hippi kuolee, ja sinä joudut vankilaan!
f  |Vankilan suihkussa Jöpi raiskaa sinut kuoliaaksi.
cursor hidden
== wait for a key, ended by key "k"
f  |Tartutat vessaviruksen hippiin! Hippi kuolee, ja sinä joudut vankilaan!
f  |Vankilan suihkussa Jöpi raiskaa sinut kuoliaaksi.
   |
   |
)" + closingLinesRows() + R"(cursor 15,1 block
== the program ends with status 0)");
    EXPECT_EQ(game.state.money, 50) << "the drug was not sold";
}

// A refusal returns to the menu with drugHeld still 1, so the third answer meets the same
// condition as the first and brings the same offer. The menu and the offer each start on a cleared
// screen, unlike the stacked dialog in VarkausStranded.
TEST(DrugOffer, RefusingKeepsTheDrugAndTheOfferComesAgain) {
    Game game;
    game.state.drugHeld = 1;
    game.type("1\r");
    game.type("2\r");
    game.type("1\r");
    game.run(SceneId::Varkaus);
    EXPECT_TIMELINE(game, R"(
)" + varkausMenuRows(50) + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
f  |Hippi on vainoharhainen ja näyttäisi haluavan kamaa.
f  |Myytkö hipille LSD:tä?
f  |1 = Joo
f  |2 = En
f  |?
cursor 5,2 underline
== wait for a key, ended by key "2\r"
)" + varkausMenuRows(50) + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
f  |Hippi on vainoharhainen ja näyttäisi haluavan kamaa.
f  |Myytkö hipille LSD:tä?
f  |1 = Joo
f  |2 = En
f  |?
cursor 5,2 underline
== wait for a key, ended by the end of the script)");
    EXPECT_EQ(game.state.drugHeld, 1);
    EXPECT_EQ(game.state.money, 50);
}

// Two games split the sale at its key: the first stops while waiting for it, the second goes past
// it and checks that 700 is added a single time, 30 to 730.
TEST(DrugSold, PaysOnceAfterTheKeyAndThenTheHippieOnlyWantsMore) {
    Game game;
    game.state.money = 30;
    game.state.drugHeld = 1;
    // No key is scripted, so the scene's wait throws. The screen and state stay as they were at
    // that moment and can still be checked.
    EXPECT_THROW(game.step(SceneId::DrugSold), console::ScriptExhausted);
    EXPECT_TIMELINE(game, R"(
7  |Ilahdutat hippiä, mutta hippi ei voi maksaa enempää kuin 700 mk
7  |Otat rahat vastaan ja annat hipin mennä.
cursor hidden
== wait for a key, ended by the end of the script)");
    EXPECT_EQ(game.state.money, 30) << "nothing is paid before the key";
    EXPECT_EQ(game.state.drugHeld, 1);

    // The whole sale from the menu; the key after the sale and an Enter talk to the hippie
    // again, who has no offer this time; his words' key and an Enter talk to him once more.
    Game sale;
    sale.state.money = 30;
    sale.state.drugHeld = 1;
    // The lone "1" does two jobs: it ends the wait and then stands as the first character of the
    // menu's answer, which is why the menu appears with "?1" and the cursor in column 3. The Enter
    // after it completes the answer.
    for (const char* keys : {"1\r", "1\r", "1", "\r", "1", "\r"}) sale.type(keys);
    sale.run(SceneId::Varkaus);
    EXPECT_EQ(sale.state.money, 730);
    // Checks only that the value is no longer 1, which is what decides between the offer and
    // HippieWants.
    EXPECT_NE(sale.state.drugHeld, 1);
    EXPECT_TIMELINE(sale, R"(
)" + varkausMenuRows(30) + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
f  |Hippi on vainoharhainen ja näyttäisi haluavan kamaa.
f  |Myytkö hipille LSD:tä?
f  |1 = Joo
f  |2 = En
f  |?
cursor 5,2 underline
== wait for a key, ended by key "1\r"
f  |Ilahdutat hippiä, mutta hippi ei voi maksaa enempää kuin 700 mk
f  |Otat rahat vastaan ja annat hipin mennä.
cursor hidden
== wait for a key, ended by key "1"
)" + varkausMenuRows(730) + R"(f  |?1
cursor 9,3 underline
== wait for a key, ended by key "\r"
f  |Hippi on vainoharhainen ja näyttäisi haluavan kamaa.
f  |Mielesi tekisi auttaa, mutta ei sinulla ole kamaa.
cursor hidden
== wait for a key, ended by key "1"
)" + varkausMenuRows(730) + R"(f  |?1
cursor 9,3 underline
== wait for a key, ended by key "\r"
f  |Hippi on vainoharhainen ja näyttäisi haluavan kamaa.
f  |Mielesi tekisi auttaa, mutta ei sinulla ole kamaa.
cursor hidden
== wait for a key, ended by the end of the script)");
}

// Leaves out the final key, so that the scene stops at its last wait and the test can see when
// that wait began and that the generator is still untouched.
TEST(BankRobbery, TheLinesComeOneSecondApartAndTheRollWaitsForTheKey) {
    struct Case {
        console::Nanos earlyKey;  // a key that ends the first pause, or 0 for none
        // Without a key the two pauses add up, 18 + 18 = 36. A key in tick 5 ends the first one
        // there, and the second runs its full length, 5 + 18 = 23.
        std::int64_t waitingFromTick;
        std::string timeline;  // what the player sees, wait by wait
    };
    // The early key comes a little after the start of tick 5, yet the second pause still ends
    // exactly at the start of tick 23. The key is used up by the pause it ends, as the last wait
    // finds none.
    const Case cases[] = {{0, 36,
                           R"(
7  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
cursor hidden
== pause 18 ticks, ended by time
7  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
7  |Taitat viereisestä kuusesta oksan ja tunget sen taskuusi.
cursor hidden
== pause 18 ticks, ended by time
7  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
7  |Taitat viereisestä kuusesta oksan ja tunget sen taskuusi.
7  |Olet valmis pankki-ryöstöön!
cursor hidden
== wait for a key, ended by the end of the script)"},
                          {console::tickStart(5) + 1'000'000, 23,
                           R"(
7  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
cursor hidden
== pause 18 ticks, ended by key "x"
7  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
7  |Taitat viereisestä kuusesta oksan ja tunget sen taskuusi.
cursor hidden
== pause 18 ticks, ended by time
7  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
7  |Taitat viereisestä kuusesta oksan ja tunget sen taskuusi.
7  |Olet valmis pankki-ryöstöön!
cursor hidden
== wait for a key, ended by the end of the script)"}};
    for (const Case& c : cases) {
        Game game;
        game.con.generator().setState(kRobberyGenerator);
        game.platform.setTimeOfDay(kLuckyTime);
        if (c.earlyKey != 0) game.platform.typeAt(c.earlyKey, "x");
        // The expected ticks are absolute, so they hold only if the game starts in tick 0.
        ASSERT_EQ(console::tickAt(game.platform.now()), 0);
        EXPECT_THROW(game.step(SceneId::BankRobbery), console::ScriptExhausted);
        EXPECT_EQ(game.platform.now(), console::tickStart(c.waitingFromTick));
        EXPECT_EQ(game.con.generator().state(), kRobberyGenerator) << "no roll before the key";
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// The generator and the keys are the same in both rows; one second on the clock is the only
// difference, and it turns the loot into the knockout.
TEST(BankRobbery, TheClockAtTheKeyDecidesTheRoll) {
    struct Case {
        console::TimeOfDay time;
        SceneId next;
        // The state after mixing in the time and rolling once. A second roll, or one made without
        // the mixing, would leave another value even if the next scene happened to match.
        std::uint32_t generatorAfter;
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {{kLuckyTime, SceneId::RobberyLoot, 0x2226C1,
                           R"(
7  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
cursor hidden
== pause 18 ticks, ended by time
7  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
7  |Taitat viereisestä kuusesta oksan ja tunget sen taskuusi.
cursor hidden
== pause 18 ticks, ended by time
7  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
7  |Taitat viereisestä kuusesta oksan ja tunget sen taskuusi.
7  |Olet valmis pankki-ryöstöön!
cursor hidden
== wait for a key, ended by key "k")"},
                          {kUnluckyTime, SceneId::KnockoutDeath, 0xA1C6C1,
                           R"(
7  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
cursor hidden
== pause 18 ticks, ended by time
7  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
7  |Taitat viereisestä kuusesta oksan ja tunget sen taskuusi.
cursor hidden
== pause 18 ticks, ended by time
7  |Otat sukkahoususi pois jalasta ja laitat ne päähäsi.
7  |Taitat viereisestä kuusesta oksan ja tunget sen taskuusi.
7  |Olet valmis pankki-ryöstöön!
cursor hidden
== wait for a key, ended by key "k")"}};
    for (const Case& c : cases) {
        Game game;
        game.con.generator().setState(kRobberyGenerator);
        game.platform.setTimeOfDay(c.time);
        // Timed and not simply typed, because a key that is ready at once would end the first
        // pause. The pauses are over at tick 36, so the key at tick 100 reaches the last wait.
        game.platform.typeAt(console::tickStart(100), "k");  // after both one-second pauses
        EXPECT_EQ(game.step(SceneId::BankRobbery), c.next) << c.time.seconds;
        EXPECT_EQ(game.con.generator().state(), c.generatorAfter) << c.time.seconds;
        // The scene ends at the moment of the key, with no further pause after the roll.
        EXPECT_EQ(game.platform.now(), console::tickStart(100));
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// Uses one game for both robberies, so the second depends on the bankRobbed that the first really
// left behind and not on a value set by the test.
TEST(RobberyLoot, TheLootIsTakenBeforeTheKeyAndASecondRobberyIsAnArrest) {
    Game game;
    game.state.money = 30;
    EXPECT_THROW(game.step(SceneId::RobberyLoot), console::ScriptExhausted);
    EXPECT_TIMELINE(game, R"(
7  |Viehkeät pankkineidit ovat kauhuissaan ja lappavat kiltisti rahat kassiin.
7  |Sait jopa 4000 mk!!!
cursor hidden
== wait for a key, ended by the end of the script)");
    // The step was cut off at its wait, so 30 + 4000 = 4030 and the robbed mark must have been
    // stored before it.
    EXPECT_EQ(game.state.money, 4030);
    EXPECT_EQ(game.state.bankRobbed, 1);

    // The script had run out, but the same game goes on once new keys are added.
    game.type("2\r");
    ASSERT_EQ(game.step(SceneId::Varkaus), SceneId::BankRobbery);
    const console::Nanos before = game.platform.now();
    EXPECT_EQ(game.step(SceneId::BankRobbery), SceneId::ArrestDeath);
    EXPECT_EQ(game.platform.now(), before) << "no pause";
    // This game has not rolled before, so an unchanged start value proves that the arrest is
    // decided without the generator.
    EXPECT_EQ(game.con.generator().state(), console::kGeneratorStart) << "no roll";
    const auto rows = textRows(game.screen());
    // Rows count from 0 here, while the cursor in the timelines counts from 1: rows[8] is the
    // prompt on row 9.
    EXPECT_EQ(rows[0], "Rahavarannot sinulla ovat: 4030 mk!");
    EXPECT_EQ(rows[8], "?2") << "the menu stays until the arrest clears it";
}

// Each wrong answer prints the five-row dialog again below the last one, without clearing. The
// prompt moves from row 14 to 19 to 24, the lowest row it reaches; the fourth and fifth dialogs
// then push five rows off the top each.
TEST(VarkausStranded, RepeatedWrongAnswersStackTheDialogAndScroll) {
    Game game;
    // Below the fare of 20, so answer 3 leads to the dialog instead of home.
    game.state.money = 10;
    for (const char* keys : {"3\r", "x\r", "x\r", "x\r", "x\r"}) game.type(keys);
    game.run(SceneId::Varkaus);
    EXPECT_TIMELINE(game, R"(
)" + varkausMenuRows(10) + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "3\r"
)" + varkausMenuRows(10) + R"(f  |?3
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?
cursor 14,2 underline
== wait for a key, ended by key "x\r"
)" + varkausMenuRows(10) + R"(f  |?3
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?x
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?
cursor 19,2 underline
== wait for a key, ended by key "x\r"
)" + varkausMenuRows(10) + R"(f  |?3
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?x
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?x
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?
cursor 24,2 underline
== wait for a key, ended by key "x\r"
f  |2 = Ryöstä pankki        (50% onnistumismahdollisuus!)
f  |3 = Alku                 (bussilippu -20mk)
d  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?3
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?x
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?x
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?x
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?
cursor 24,2 underline
== wait for a key, ended by key "x\r"
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?x
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?x
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?x
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?x
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?
cursor 24,2 underline
== wait for a key, ended by the end of the script)");
    EXPECT_EQ(game.state.money, 10);
}

// The closing lines follow the dialog without clearing the screen. The prompt is on row 14, and
// two blank rows and the closing lines would take the cursor to row 27; three rows scroll away and
// it ends on row 24.
TEST(VarkausStranded, QuittingLeavesTheMenuAndTheDialogAboveTheClosingLines) {
    Game game;
    game.state.money = 10;
    game.type("3\r");
    game.type("1\r");
    const auto end = game.run(SceneId::Varkaus);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    // Three rows have scrolled away at the top.
    EXPECT_TIMELINE(game, R"(
)" + varkausMenuRows(10) + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "3\r"
)" + varkausMenuRows(10) + R"(f  |?3
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?
cursor 14,2 underline
== wait for a key, ended by key "1\r"
f  |Eniten huomiota kiinnität kuitenkin johonkin hippiin.
f  |1 = Puhu hipille
f  |2 = Ryöstä pankki        (50% onnistumismahdollisuus!)
f  |3 = Alku                 (bussilippu -20mk)
d  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?3
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?1
   |
   |
)" + closingLinesRows() + R"(cursor 24,1 block
== the program ends with status 0)");
}

}  // namespace
