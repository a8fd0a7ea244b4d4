/*
 * Plays the scenes of the Kuopio trip on scripted keys: the menu, the bus home, the men, the women
 * and several ways for the game to end. The money, beatings, menDone, grannyRobbed and
 * redheadGifts of one GameState link the scenes, so a choice in one changes where a later one
 * leads. Kuopio tests part of this state before it draws anything, which is how a third beating or
 * an empty purse takes effect on return. Tests either play single scenes with step, often after
 * setting the state by hand, or follow a whole path with run and compare the timeline of screens
 * and waits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/game_harness.h"
#include "support/known_screens.h"
#include "support/screen_text.h"

namespace {

using adventure::GameState;
using adventure::SceneId;
using testing_support::closingLinesRows;
using testing_support::Game;
using testing_support::kuopioMenuRows;
using testing_support::textRows;
using testing_support::townMenuRows;

// The trip out costs 20 marks: the hub shows 50 and Kuopio 30. Starting from the hub brings this
// out, since a test that enters Kuopio directly sees its money unchanged in the menu.
TEST(Kuopio, TheMenuWithTheMoneyLine) {
    Game game;
    game.type("5\r");
    game.run(SceneId::TownHub);
    EXPECT_TIMELINE(game, R"(
)" + townMenuRows(50) + R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "5\r"
)" + kuopioMenuRows(30) + R"(f  |?
cursor 8,2 underline
== wait for a key, ended by the end of the script)");
}

// The beatings are tested first: three lead to BeatenDeath with 50 marks and with none. After
// that, having no money strands the player unless grannyRobbed is exactly 1; a value of 2 does not
// help. With two beatings and 50 marks, or with 0 marks and the flag at 1, the menu is drawn.
TEST(Kuopio, TheEntryTestsComeBeforeTheScreen) {
    struct Case {
        float beatings;
        float grannyRobbed;
        float money;
        SceneId next;  // Kuopio: the screen is drawn and the answer "x" names it again
    };
    const Case cases[] = {
        {3, 0, 50, SceneId::BeatenDeath},   {3, 1, 0, SceneId::BeatenDeath},
        {0, 0, 0, SceneId::KuopioStranded}, {2, 0, 0, SceneId::KuopioStranded},
        {0, 2, 0, SceneId::KuopioStranded}, {0, 1, 0, SceneId::Kuopio},
        {2, 0, 50, SceneId::Kuopio},
    };
    for (const Case& c : cases) {
        Game game;
        game.state.beatings = c.beatings;
        game.state.grannyRobbed = c.grannyRobbed;
        game.state.money = c.money;
        // Typed for each row but read only where the menu is drawn; the other outcomes are
        // returned before any wait.
        game.type("x\r");
        EXPECT_EQ(game.step(SceneId::Kuopio), c.next)
            << c.beatings << " " << c.grannyRobbed << " " << c.money;
        if (c.next == SceneId::Kuopio) {
            // The cast to int matters: std::to_string of a float gives six decimals, so 50 would
            // come out as 50.000000 and not match the money line.
            EXPECT_EQ(textRows(game.screen())[0],
                      "Rahavarannot sinulla ovat: " + std::to_string(int(c.money)) + " mk!");
        } else {
            EXPECT_SCREEN(game.screen(), "");
        }
    }
}

// Unknown answers repeat Kuopio, the men's offer and the stranded dialog, but among the women the
// answers tried besides 1, 2 and 3 end in NoWomenDeath, the empty line and 01 included. The
// answers are thus matched as text, not as numbers.
TEST(Kuopio, EachAnswerLeadsToItsPlace) {
    // The last argument gives each game 500 marks, enough for the men's price of 400. With the
    // starting 50 the men would beat the player whatever the answer, so the row that expects Men
    // after 3 would fail, and their scene would wait for one more key.
    testing_support::expectEachAnswerLeadsTo(
        {
            {SceneId::Kuopio, "1\r", SceneId::Men},
            {SceneId::Kuopio, "2\r", SceneId::Women},
            {SceneId::Kuopio, "3\r", SceneId::TownHub},
            {SceneId::Kuopio, "4\r", SceneId::Kuopio},
            {SceneId::Kuopio, "\r", SceneId::Kuopio},
            {SceneId::Men, "1\r", SceneId::Kuopio},
            {SceneId::Men, "2\r", SceneId::Kuopio},
            {SceneId::Men, "3\r", SceneId::Men},
            {SceneId::KuopioStranded, "1\r", SceneId::Credits},
            {SceneId::KuopioStranded, "2\r", SceneId::Kuopio},
            {SceneId::KuopioStranded, "3\r", SceneId::KuopioStranded},
            {SceneId::KuopioStranded, "\r", SceneId::KuopioStranded},
            {SceneId::Women, "1\r", SceneId::Blonde},
            {SceneId::Women, "2\r", SceneId::Brunette},
            {SceneId::Women, "3\r", SceneId::Redhead},
            {SceneId::Women, "4\r", SceneId::NoWomenDeath},
            {SceneId::Women, "5\r", SceneId::NoWomenDeath},
            {SceneId::Women, "a\r", SceneId::NoWomenDeath},
            {SceneId::Women, "01\r", SceneId::NoWomenDeath},
            {SceneId::Women, "\r", SceneId::NoWomenDeath},
        },
        [](Game& game) { game.state.money = 500; });
}

// The fare is 20 marks and the exact sum is enough: 50 leaves 30 and 20 leaves 0. With 19 the
// player is stranded and keeps the 19.
TEST(Kuopio, TheBusHomeCostsTwentyMarksOrStrandsThePlayer) {
    struct Case {
        float money;
        SceneId next;
        float after;
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {{50, SceneId::TownHub, 30,
                           R"(
)" + kuopioMenuRows(50) + R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "3\r")"},
                          {20, SceneId::TownHub, 0,
                           R"(
)" + kuopioMenuRows(20) + R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "3\r")"},
                          {19, SceneId::KuopioStranded, 19,
                           R"(
)" + kuopioMenuRows(19) + R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "3\r")"}};
    for (const Case& c : cases) {
        Game game;
        game.state.money = c.money;
        game.type("3\r");
        const console::Nanos before = game.platform.now();
        EXPECT_EQ(game.step(SceneId::Kuopio), c.next) << c.money;
        EXPECT_EQ(game.state.money, c.after) << c.money;
        // Index 8 is the row just below the prompt, where a message about the ride would stand.
        EXPECT_EQ(textRows(game.screen())[8], "") << "nothing is printed on the way";
        // Less than one tick passes, so neither the paid nor the refused ride may contain a pause.
        EXPECT_LT(game.platform.now() - before, console::tickStart(1));
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// The first game is stranded by the bus fare, with 10 marks still in hand, and the second by the
// entry tests, with none. The first timeline shows the menu gone when the dialog stands.
TEST(KuopioStranded, ClearsTheScreenAndKeepsComingBackWithoutMoney) {
    Game game;
    game.state.money = 10;
    game.type("3\r");
    game.run(SceneId::Kuopio);
    EXPECT_TIMELINE(game, R"(
)" + kuopioMenuRows(10) + R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "3\r"
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?
cursor 5,2 underline
== wait for a key, ended by the end of the script)");
    // Arriving with nothing: "2" goes back to the entry tests, which strand the player again.
    Game arrival;
    arrival.state.money = 0;
    arrival.type("2\r").type("2\r");
    arrival.run(SceneId::Kuopio);
    // The dialog waits three times: twice it gets the answer 2 and is reached again through
    // Kuopio, and the third wait finds the script at its end.
    EXPECT_EQ(arrival.platform.waits(), 3);
}

// The brunette takes the money, 500 to 0, and sets grannyRobbed to 1, which turns off the entry
// test for an empty purse. So Kuopio is drawn with 0 marks, both after the brunette and after
// answer 2 in the stranded dialog. The bus still needs its 20 marks, so answer 3 leads to that
// dialog all the same.
TEST(Kuopio, AfterTheBrunetteTheScreenShowsZeroMarksInsteadOfStranding) {
    Game game;
    game.state.money = 500;
    // Women, the brunette, then the bus home without money and "2" from the stranded dialog;
    // the key that ends the brunette's pause is the first key of Kuopio's answer.
    game.type("2\r").type("2\r").type("3").type("\r").type("2\r");
    game.run(SceneId::Kuopio);
    EXPECT_EQ(game.state.grannyRobbed, 1);
    EXPECT_EQ(game.state.money, 0);
    EXPECT_TIMELINE(game, R"(
)" + kuopioMenuRows(500) + R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "2\r"
f  |Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman.
f  |1 = Blondi
f  |2 = Brunetti
f  |3 = Bunapää
f  |4 = Hyi! Naisia!
f  |?
cursor 6,2 underline
== wait for a key, ended by key "2\r"
f  |Brunetti, joka vaikutti takaapäin vilkaistuna nuorelta, osoittautuukin n.70
f  |vuotiaaksi, mutta kiimaiseksi mummeliksi! Mummo raiskaa sinut ja vie kaikki
f  |rahasi! Onneksi säilyit sentään hengissä...
cursor hidden
== wait for a key, ended by key "3"
)" + kuopioMenuRows(0) + R"(f  |?3
cursor 8,3 underline
== wait for a key, ended by key "\r"
f  |Sulla ei oo rahaa! Et pääse takasin kotiin.
f  |Voi..
f  |1 = Lopeta peli
f  |2 = Jatka peliä
f  |?
cursor 5,2 underline
== wait for a key, ended by key "2\r"
)" + kuopioMenuRows(0) + R"(f  |?
cursor 8,2 underline
== wait for a key, ended by the end of the script)");
}

// The answer is read first, but below 400 marks it makes no difference: with 399, the answers 1, 2
// and an empty line all bring a beating. From 400 on, 1 buys and takes exactly 400, 2 declines,
// and the other answers tried repeat the offer. menDone equal to 1 skips all this and returns
// MenPushAway without drawing, with 0 marks or 5000; a value of 2 does not, and a purchase then
// sets it to 1.
TEST(Men, ThePlayerIsBeatenBelowFourHundredMarksWhateverTheAnswer) {
    struct Case {
        float money;
        float menDone;
        const char* answer;
        SceneId next;
        bool beaten;
        float moneyAfter;
        // 1 after a purchase and kNoDrug after declining with enough money; a beating, an unknown
        // answer or being pushed away leaves the 0 it starts with.
        float drugHeld;
        float menDoneAfter;
        std::string timeline;  // what the player sees, wait by wait
    };
    const float noDrug = adventure::kNoDrug;
    const Case cases[] = {
        {399, 0, "1\r", SceneId::Kuopio, true, 399, 0, 0,
         R"(
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?
cursor 6,2 underline
== wait for a key, ended by key "1\r"
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?1
7  |Ei sulla ole rahaa! Miehet lyövät sinua.
cursor hidden
== wait for a key, ended by key "k")"},
        {399, 0, "2\r", SceneId::Kuopio, true, 399, 0, 0,
         R"(
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?
cursor 6,2 underline
== wait for a key, ended by key "2\r"
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?2
7  |Ei sulla ole rahaa! Miehet lyövät sinua.
cursor hidden
== wait for a key, ended by key "k")"},
        {399, 0, "\r", SceneId::Kuopio, true, 399, 0, 0,
         R"(
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?
cursor 6,2 underline
== wait for a key, ended by key "\r"
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?
7  |Ei sulla ole rahaa! Miehet lyövät sinua.
cursor hidden
== wait for a key, ended by key "k")"},
        {0, 0, "7\r", SceneId::Kuopio, true, 0, 0, 0,
         R"(
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?
cursor 6,2 underline
== wait for a key, ended by key "7\r"
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?7
7  |Ei sulla ole rahaa! Miehet lyövät sinua.
cursor hidden
== wait for a key, ended by key "k")"},
        {400, 0, "1\r", SceneId::Kuopio, false, 0, 1, 1,
         R"(
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?
cursor 6,2 underline
== wait for a key, ended by key "1\r")"},
        {400, 0, "2\r", SceneId::Kuopio, false, 400, noDrug, 0,
         R"(
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?
cursor 6,2 underline
== wait for a key, ended by key "2\r")"},
        {400, 0, "3\r", SceneId::Men, false, 400, 0, 0,
         R"(
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?
cursor 6,2 underline
== wait for a key, ended by key "3\r")"},
        {400, 0, "\r", SceneId::Men, false, 400, 0, 0,
         R"(
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?
cursor 6,2 underline
== wait for a key, ended by key "\r")"},
        {5000, 2, "1\r", SceneId::Kuopio, false, 4600, 1, 1,
         R"(
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?
cursor 6,2 underline
== wait for a key, ended by key "1\r")"},
        {0, 1, "", SceneId::MenPushAway, false, 0, 0, 1,
         R"(
)"},
        {5000, 1, "", SceneId::MenPushAway, false, 5000, 0, 1,
         R"(
)"},
    };
    for (const Case& c : cases) {
        Game game;
        game.state.money = c.money;
        game.state.menDone = c.menDone;
        // The rows for MenPushAway have an empty answer, because the scene returns before it asks
        // anything; their expected timeline holds no screen and no wait either.
        if (*c.answer != '\0') game.type(c.answer);
        // Only a beating waits for a key; any other pause would run out of script.
        if (c.beaten) game.type("k");
        EXPECT_EQ(game.step(SceneId::Men), c.next) << c.money << " " << c.answer;
        EXPECT_EQ(game.state.beatings, c.beaten ? 1 : 0) << c.money << " " << c.answer;
        EXPECT_EQ(game.state.money, c.moneyAfter) << c.money << " " << c.answer;
        EXPECT_EQ(game.state.drugHeld, c.drugHeld) << c.money << " " << c.answer;
        EXPECT_EQ(game.state.menDone, c.menDoneAfter) << c.money << " " << c.answer;
        const auto rows = textRows(game.screen());
        if (c.next == SceneId::MenPushAway) {
            EXPECT_SCREEN(game.screen(), "");
        } else {
            // Index 6 is the row right below the prompt. It must hold the beating line after a
            // beating and stay empty after a purchase, a refusal or an unknown answer, which
            // therefore print nothing more.
            EXPECT_EQ(rows[6], c.beaten ? "Ei sulla ole rahaa! Miehet lyövät sinua." : "")
                << c.money << " " << c.answer;
        }
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// The script ends in the wait after the blows, so the step throws, yet beatings is already 1: the
// beating is counted before the key, not after it. The offer and the typed 2 stay on the screen
// above the line.
TEST(Men, TheBeatingLineStandsBelowTheOfferAndItsAnswer) {
    Game game;
    game.state.money = 50;
    game.type("2\r");
    EXPECT_THROW(game.step(SceneId::Men), console::ScriptExhausted);
    EXPECT_TIMELINE(game, R"(
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?
cursor 6,2 underline
== wait for a key, ended by key "2\r"
7  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
7  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
7  |1 = Haluut
7  |2 = Et haluu
7  |?2
7  |Ei sulla ole rahaa! Miehet lyövät sinua.
cursor hidden
== wait for a key, ended by the end of the script)");
    EXPECT_EQ(game.state.beatings, 1);
}

// No answer is typed, so the step throws at the first wait with the choices on the screen. Played
// on its own, the scene's rows have prefix 7; reached through Kuopio's menu, the same rows have f.
TEST(Women, TheChoiceOfWomen) {
    Game game;
    EXPECT_THROW(game.step(SceneId::Women), console::ScriptExhausted);
    EXPECT_TIMELINE(game, R"(
7  |Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman.
7  |1 = Blondi
7  |2 = Brunetti
7  |3 = Bunapää
7  |4 = Hyi! Naisia!
7  |?
cursor 6,2 underline
== wait for a key, ended by the end of the script)");
}

TEST(Kuopio, TheResultScreensWaitForAKey) {
    // Each result screen clears the menu whose answer leads to it, and its key leads back to
    // Kuopio.
    struct Case {
        // MenPushAway needs one answer, as Men passes on to it without asking; the blonde and the
        // brunette need two.
        std::vector<std::string> answers;  // from Kuopio's menu to the result screen
        SceneId scene;
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {
        {{"1\r"},
         SceneId::MenPushAway,
         R"(
)" + kuopioMenuRows(500) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "1\r"
f  |Miehet tönivät sinut pois!
cursor hidden
== wait for a key, ended by key "k")"},
        {{"2\r", "1\r"},
         SceneId::Blonde,
         R"(
)" + kuopioMenuRows(500) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "2\r"
f  |Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman.
f  |1 = Blondi
f  |2 = Brunetti
f  |3 = Bunapää
f  |4 = Hyi! Naisia!
f  |?
cursor 6,2 underline
== wait for a key, ended by key "1\r"
f  |Blondi ei oikein vaikuta kiinnostuneelta sinusta.
f  |Voisikohan se johtua siitä että kengänpohjaasi on tarttunut iso suikale
f  |paskaista vessapaperia?
cursor hidden
== wait for a key, ended by key "k")"},
        {{"2\r", "2\r"},
         SceneId::Brunette,
         R"(
)" + kuopioMenuRows(500) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "2\r"
f  |Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman.
f  |1 = Blondi
f  |2 = Brunetti
f  |3 = Bunapää
f  |4 = Hyi! Naisia!
f  |?
cursor 6,2 underline
== wait for a key, ended by key "2\r"
f  |Brunetti, joka vaikutti takaapäin vilkaistuna nuorelta, osoittautuukin n.70
f  |vuotiaaksi, mutta kiimaiseksi mummeliksi! Mummo raiskaa sinut ja vie kaikki
f  |rahasi! Onneksi säilyit sentään hengissä...
cursor hidden
== wait for a key, ended by key "k")"},
    };
    for (const Case& c : cases) {
        Game game;
        game.state.money = 500;
        game.state.menDone = 1;  // the men push the player away
        for (const std::string& answer : c.answers) game.type(answer);
        game.type("k");
        SceneId scene = SceneId::Kuopio;
        // Plays on from Kuopio until the wanted scene is next, without playing it yet. Each path
        // here takes two steps, through Men or through Women, so the right way stays below the
        // limit of three, which keeps a wrong one from going on.
        for (int i = 0; i < 3 && scene != c.scene; ++i) scene = game.step(scene);
        EXPECT_EQ(scene, c.scene);
        EXPECT_EQ(game.step(c.scene), SceneId::Kuopio) << adventure::sceneName(c.scene);
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// One Game is used for the four visits, so money and gifts add up from the starting 50: 1050,
// 2050, then 2550 after the smaller third gift of 500. The fourth visit finds the count at 3, adds
// nothing and returns RedheadDeath without waiting for its key.
TEST(Redhead, GivesThreeTimesAndKillsOnTheFourthVisit) {
    struct Visit {
        float money;
        float gifts;
        SceneId next;
    };
    const Visit visits[] = {
        {1050, 1, SceneId::Kuopio},
        {2050, 2, SceneId::Kuopio},
        {2550, 3, SceneId::Kuopio},
        {2550, 3, SceneId::RedheadDeath},
    };
    Game game;
    for (const Visit& v : visits) {
        game.type("k");
        EXPECT_EQ(game.step(SceneId::Redhead), v.next) << v.gifts;
        EXPECT_EQ(game.state.money, v.money);
        EXPECT_EQ(game.state.redheadGifts, v.gifts);
    }
    EXPECT_SCREEN(game.screen(),
                  "Punapään rahat alkavat jo loppua, hän antaa sinulle vielä 500 mk!")
        << "the fourth visit draws nothing";
    // A count that is none of 1, 2 and 3 gets the first gift.
    Game other;
    other.state.redheadGifts = 7;
    other.type("k");
    EXPECT_EQ(other.step(SceneId::Redhead), SceneId::Kuopio);
    // The count goes from 7 to 1, not to 8, and the gift of 1000 is added to the starting 50
    // marks.
    EXPECT_EQ(other.state.redheadGifts, 1);
    EXPECT_EQ(other.state.money, 1050);
    EXPECT_TIMELINE(game, R"(
7  |Punapää haluaa sinusta äkkiä eroon ja antaa 1000 mk!
cursor hidden
== wait for a key, ended by key "k"
7  |Punapää ei tajua, ja antaa sinulle toiset 1000 mk!
cursor hidden
== wait for a key, ended by key "k"
7  |Punapään rahat alkavat jo loppua, hän antaa sinulle vielä 500 mk!
cursor hidden
== wait for a key, ended by key "k")");
    EXPECT_TIMELINE(other, R"(
7  |Punapää haluaa sinusta äkkiä eroon ja antaa 1000 mk!
cursor hidden
== wait for a key, ended by key "k")");
}

// Each path is played to the program's end. The closing lines come two blank rows below the text
// that was on the screen, so the last cursor row is the height of that text plus 13: 14 for one
// line, 16 for the redhead's three and 18 for the five rows of the stranded dialog.
TEST(Kuopio, EveryDeathLeavesItsTextAboveTheClosingLines) {
    struct Case {
        const char* name;
        // Changes the fresh state before the game is run. The lambdas have different types, so
        // std::function lets them share one field.
        std::function<void(GameState&)> setUp;
        // After its two answers, the third beating needs one key for the blows and another for the
        // death screen. Quitting when stranded needs just the answer, since the closing lines
        // follow it with no further wait.
        std::vector<std::string> keys;
        std::string timeline;  // what the player sees, wait by wait
    };
    // The first row starts at two beatings. Answer 1 reaches the men, and as 50 marks are below
    // their 400, answer 2 brings the third beating; the way back to Kuopio then meets the entry
    // test, so the death comes without the menu being drawn again. The stranded row does not show
    // the menu at all, because its money is 0 on entry, and its rows have prefix 7.
    const Case cases[] = {
        {"the third beating",
         [](GameState& s) { s.beatings = 2; },
         {"1\r", "2\r", "k", "k"},
         R"(
)" + kuopioMenuRows(50) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "1\r"
f  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
f  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
f  |1 = Haluut
f  |2 = Et haluu
f  |?
cursor 6,2 underline
== wait for a key, ended by key "2\r"
f  |Menet puhumaan miehille ja esille tulee kysymys miesten suunnalta:
f  |-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?
   |
f  |1 = Haluut
f  |2 = Et haluu
f  |?2
f  |Ei sulla ole rahaa! Miehet lyövät sinua.
cursor hidden
== wait for a key, ended by key "k"
f  |Miehet ovat lyöneet sinua niin paljon että kuolet!
cursor hidden
== wait for a key, ended by key "k"
f  |Miehet ovat lyöneet sinua niin paljon että kuolet!
   |
   |
)" + closingLinesRows() +
             R"(cursor 14,1 block
== the program ends with status 0)"},
        {"refusing the women",
         [](GameState&) {},
         {"2\r", "4\r", "k"},
         R"(
)" + kuopioMenuRows(50) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "2\r"
f  |Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman.
f  |1 = Blondi
f  |2 = Brunetti
f  |3 = Bunapää
f  |4 = Hyi! Naisia!
f  |?
cursor 6,2 underline
== wait for a key, ended by key "4\r"
f  |Mikäs homo sinä olet?
cursor hidden
== wait for a key, ended by key "k"
f  |Mikäs homo sinä olet?
   |
   |
)" + closingLinesRows() +
             R"(cursor 14,1 block
== the program ends with status 0)"},
        {"no choice among the women",
         [](GameState&) {},
         {"2\r", "\r", "k"},
         R"(
)" + kuopioMenuRows(50) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "2\r"
f  |Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman.
f  |1 = Blondi
f  |2 = Brunetti
f  |3 = Bunapää
f  |4 = Hyi! Naisia!
f  |?
cursor 6,2 underline
== wait for a key, ended by key "\r"
f  |Mikäs homo sinä olet?
cursor hidden
== wait for a key, ended by key "k"
f  |Mikäs homo sinä olet?
   |
   |
)" + closingLinesRows() +
             R"(cursor 14,1 block
== the program ends with status 0)"},
        {"the redhead's fourth visit",
         [](GameState& s) { s.redheadGifts = 3; },
         {"2\r", "3\r", "k"},
         R"(
)" + kuopioMenuRows(50) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "2\r"
f  |Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman.
f  |1 = Blondi
f  |2 = Brunetti
f  |3 = Bunapää
f  |4 = Hyi! Naisia!
f  |?
cursor 6,2 underline
== wait for a key, ended by key "3\r"
f  |No ei tämä punapää nyt NIIN tyhmä ole!
f  |Hän lyö sinua käsilaukulla ohimoon ja sinä kuolet.
f  |Pitikö olla ahne?
cursor hidden
== wait for a key, ended by key "k"
f  |No ei tämä punapää nyt NIIN tyhmä ole!
f  |Hän lyö sinua käsilaukulla ohimoon ja sinä kuolet.
f  |Pitikö olla ahne?
   |
   |
)" + closingLinesRows() +
             R"(cursor 16,1 block
== the program ends with status 0)"},
        {"quitting when stranded",
         [](GameState& s) { s.money = 0; },
         {"1\r"},
         R"(
7  |Sulla ei oo rahaa! Et pääse takasin kotiin.
7  |Voi..
7  |1 = Lopeta peli
7  |2 = Jatka peliä
7  |?
cursor 5,2 underline
== wait for a key, ended by key "1\r"
7  |Sulla ei oo rahaa! Et pääse takasin kotiin.
7  |Voi..
7  |1 = Lopeta peli
7  |2 = Jatka peliä
7  |?1
   |
   |
)" + closingLinesRows() +
             R"(cursor 18,1 block
== the program ends with status 0)"},
    };
    for (const Case& c : cases) {
        Game game;
        c.setUp(game.state);
        for (const std::string& key : c.keys) game.type(key);
        const auto end = game.run(SceneId::Kuopio);
        // run also stops when the keys run out, so this tells a finished program from one still
        // waiting for a key.
        EXPECT_TRUE(end.ended) << c.name;
        EXPECT_EQ(end.status, 0) << c.name;
        EXPECT_TIMELINE(game, c.timeline);
    }
}

}  // namespace
