/*
 * Tests the town menu, the town hall with its three outcomes, and the helpers that print a line
 * with an insert. Money is the state that matters: the menu shows it and corrects it, bus tickets
 * take from it, and the donation at the town hall compares it with 10000 to choose between victory
 * and shortfall. Tests of a single decision set the money, queue an answer and call step, which
 * returns the next scene; tests of a whole ending use run and look at the end it returns. Expected
 * screens share row helpers that take the amount shown.
 */
#include <gtest/gtest.h>

#include "adventure/screen_elements.h"
#include "console/cp437.h"
#include "support/game_harness.h"
#include "support/known_screens.h"
#include "support/screen_text.h"

namespace {

using adventure::SceneId;
using testing_support::closingLinesRows;
using testing_support::Game;
using testing_support::townMenuRows;

// Comes in through the title menu's first entry, so the timeline also shows that nothing of the
// title stays on the screen.
TEST(TownHub, TheMenuWithTheMoneyLine) {
    Game game;
    game.type("1\r");
    game.run(SceneId::TitleMenu);
    EXPECT_TIMELINE(game, R"(
   |
   |
   |
   |
e  |                             █████████████
ef |                             █ STREETFOX █
^  |                             e f         e
e  |                             █████████████
e  |────────────────────────────────────────────────────────────────────────────────
f  |                     (c) Kuikkalabs, Leppävirta 2002
e  |────────────────────────────────────────────────────────────────────────────────
   |
a  |Tervetuloa pelaamaan Streetfoxia, Pekka!
   |
7  |Paina haluamasi vaihtoehdon numero ja enter:
   |
8  |1 = Pelaamaan
   |
4  |2 = Pelin idea
   |
4  |3 = Poistu
   |
b  |?
cursor 22,2 underline
== wait for a key, ended by key "1\r"
)" + townMenuRows(50) + R"(f  |?
cursor 13,2 underline
== wait for a key, ended by the end of the script)");
}

// The last two cases show how an answer is read. Blanks around a plain answer are dropped, so " 7
// " opens the town hall. Inside quotation marks they are kept, so "7 " in quotes matches no entry
// and the menu comes back, as it does for "08" and for an empty answer.
TEST(TownHub, EachAnswerLeadsToItsPlace) {
    testing_support::expectEachAnswerLeadsTo({
        {SceneId::TownHub, "1\r", SceneId::Library},
        {SceneId::TownHub, "2\r", SceneId::Kiosk},
        {SceneId::TownHub, "3\r", SceneId::Toilet},
        {SceneId::TownHub, "4\r", SceneId::BankMachine},
        {SceneId::TownHub, "5\r", SceneId::Kuopio},
        {SceneId::TownHub, "6\r", SceneId::Varkaus},
        {SceneId::TownHub, "7\r", SceneId::TownHall},
        {SceneId::TownHub, "8\r", SceneId::Credits},
        {SceneId::TownHub, "9\r", SceneId::TownHub},
        {SceneId::TownHub, "0\r", SceneId::TownHub},
        {SceneId::TownHub, "08\r", SceneId::TownHub},
        {SceneId::TownHub, "\r", SceneId::TownHub},
        {SceneId::TownHub, " 7 \r", SceneId::TownHall},
        {SceneId::TownHub, "\"7 \"\r", SceneId::TownHub},
    });
}

// Both buses follow the same rule: 20 marks are enough and leave 0, 50 leaves 30, and with 10 or 0
// the trip is refused and the money stays untouched. A refusal returns to the town menu, a sale
// goes straight to the destination.
TEST(TownHub, ABusTicketCostsTwentyMarksOrIsRefused) {
    struct Case {
        float money;
        const char* answer;
        SceneId next;
        float after;
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {
        {50, "5\r", SceneId::Kuopio, 30,
         R"(
)" + townMenuRows(50) +
             R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "5\r")"},
        {50, "6\r", SceneId::Varkaus, 30,
         R"(
)" + townMenuRows(50) +
             R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "6\r")"},
        {20, "5\r", SceneId::Kuopio, 0,
         R"(
)" + townMenuRows(20) +
             R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "5\r")"},
        {20, "6\r", SceneId::Varkaus, 0,
         R"(
)" + townMenuRows(20) +
             R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "6\r")"},
        {10, "5\r", SceneId::TownHub, 10,
         R"(
)" + townMenuRows(10) +
             R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "5\r"
)" + townMenuRows(10) +
             R"(f  |?5
f  |Sulla ei oo rahaa!
cursor hidden
== pause 18 ticks, ended by time)"},
        {10, "6\r", SceneId::TownHub, 10,
         R"(
)" + townMenuRows(10) +
             R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "6\r"
)" + townMenuRows(10) +
             R"(f  |?6
f  |Sulla ei oo rahaa!
cursor hidden
== pause 18 ticks, ended by time)"},
        {0, "5\r", SceneId::TownHub, 0,
         R"(
)" + townMenuRows(0) +
             R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "5\r"
)" + townMenuRows(0) +
             R"(f  |?5
f  |Sulla ei oo rahaa!
cursor hidden
== pause 18 ticks, ended by time)"},
        {0, "6\r", SceneId::TownHub, 0,
         R"(
)" + townMenuRows(0) +
             R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "6\r"
)" + townMenuRows(0) +
             R"(f  |?6
f  |Sulla ei oo rahaa!
cursor hidden
== pause 18 ticks, ended by time)"},
    };
    for (const Case& c : cases) {
        Game game;
        game.state.money = c.money;
        game.type(c.answer);
        EXPECT_EQ(game.step(SceneId::TownHub), c.next) << c.money << c.answer;
        EXPECT_EQ(game.state.money, c.after) << c.money << c.answer;
        // Row 13 counts from zero here, so it is the row right below the question mark, where a
        // refusal would stand. After a sale it has to be empty.
        if (c.next != SceneId::TownHub) {
            EXPECT_EQ(testing_support::textRows(game.screen())[13], "") << "nothing is printed";
        }
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// Measures the pause on the game's clock as well as in the timeline, and shows that it ends by
// itself without a key.
TEST(TownHub, TheRefusalStaysOneSecondBelowTheMenu) {
    Game game;
    game.state.money = 10;
    game.type("5\r");
    const console::Nanos before = game.platform.now();
    game.step(SceneId::TownHub);
    // The bound is 17 ticks and not 18, because a pause counted in ticks may begin in the middle
    // of one and then lasts less than 18 whole ticks. At 18.2 ticks a second that is still over
    // nine tenths of a second.
    EXPECT_GE(game.platform.now() - before, console::tickStart(17));
    EXPECT_TIMELINE(game, R"(
)" + townMenuRows(10) + R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "5\r"
)" + townMenuRows(10) + R"(f  |?5
f  |Sulla ei oo rahaa!
cursor hidden
== pause 18 ticks, ended by time)");
}

// The menu corrects the state itself and not just the number it prints: -20 becomes 0 before the
// money line is drawn, and it is still 0 after the run.
TEST(TownHub, MoneyBelowZeroIsShownAndKeptAsZero) {
    Game game;
    game.state.money = -20;
    game.run(SceneId::TownHub);
    EXPECT_EQ(game.state.money, 0);
    EXPECT_TIMELINE(game, R"(
)" + townMenuRows(0) + R"(f  |?
cursor 13,2 underline
== wait for a key, ended by the end of the script)");
}

// The closing lines end in row 13, just as after quitting from the title menu, because the town
// menu is cleared first.
TEST(TownHub, QuittingClearsTheScreenForTheClosingLines) {
    Game game;
    game.type("8\r");
    const auto end = game.run(SceneId::TownHub);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    EXPECT_TIMELINE(game, R"(
)" + townMenuRows(50) + R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "8\r"
   |
   |
)" + closingLinesRows() + R"(cursor 13,1 block
== the program ends with status 0)");
}

// The form is reached from the town menu here; the tests below start in it directly and get the
// same colours, so the form sets its own.
TEST(TownHall, TheForm) {
    Game game;
    game.type("7\r");
    game.run(SceneId::TownHub);
    EXPECT_TIMELINE(game, R"(
)" + townMenuRows(50) + R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "7\r"
f  |Kunnantalo. Byrokratian tyyssija pyytää sinua täyttämään yhden lomakkeen
f  |ennenkuin pääset chattimaan Pahan Kurkon kanssa.
   |
8  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |The Lomake:
f  |Mitä asianne koskee?
f  |1 = Lahjoitus johtajan poistumisen toivossa
f  |2 = Vero-ehdotus
8  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by the end of the script)");
}

// The limit is inclusive: 9990 falls short, while 10000 and 10010 win. The step ends before the
// next scene has printed anything, so this test is about the choice alone; what happens to the
// money is checked in the shortfall test.
TEST(TownHall, TheDonationWinsFrom10000MarksAndOtherwiseTakesTheMoney) {
    struct Case {
        float money;
        SceneId next;
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {{9990, SceneId::Shortfall,
                           R"(
f  |Kunnantalo. Byrokratian tyyssija pyytää sinua täyttämään yhden lomakkeen
f  |ennenkuin pääset chattimaan Pahan Kurkon kanssa.
   |
8  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |The Lomake:
f  |Mitä asianne koskee?
f  |1 = Lahjoitus johtajan poistumisen toivossa
f  |2 = Vero-ehdotus
8  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "1\r")"},
                          {10000, SceneId::Victory,
                           R"(
f  |Kunnantalo. Byrokratian tyyssija pyytää sinua täyttämään yhden lomakkeen
f  |ennenkuin pääset chattimaan Pahan Kurkon kanssa.
   |
8  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |The Lomake:
f  |Mitä asianne koskee?
f  |1 = Lahjoitus johtajan poistumisen toivossa
f  |2 = Vero-ehdotus
8  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "1\r")"},
                          {10010, SceneId::Victory,
                           R"(
f  |Kunnantalo. Byrokratian tyyssija pyytää sinua täyttämään yhden lomakkeen
f  |ennenkuin pääset chattimaan Pahan Kurkon kanssa.
   |
8  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |The Lomake:
f  |Mitä asianne koskee?
f  |1 = Lahjoitus johtajan poistumisen toivossa
f  |2 = Vero-ehdotus
8  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "1\r")"},
                          {0, SceneId::Shortfall,
                           R"(
f  |Kunnantalo. Byrokratian tyyssija pyytää sinua täyttämään yhden lomakkeen
f  |ennenkuin pääset chattimaan Pahan Kurkon kanssa.
   |
8  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |The Lomake:
f  |Mitä asianne koskee?
f  |1 = Lahjoitus johtajan poistumisen toivossa
f  |2 = Vero-ehdotus
8  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "1\r")"}};
    for (const Case& c : cases) {
        Game game;
        game.state.money = c.money;
        game.type("1\r");
        EXPECT_EQ(game.step(SceneId::TownHall), c.next) << c.money;
        // The form clears the screen before it hands over, so the next scene starts on an empty
        // one.
        EXPECT_SCREEN(game.screen(), "");
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// An unknown answer returns the town hall itself as the next scene, and the redrawing is left to
// that next visit. Each timeline therefore holds the form once.
TEST(TownHall, OtherAnswersRedrawTheForm) {
    struct Case {
        const char* answer;
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {{"3\r",
                           R"(
f  |Kunnantalo. Byrokratian tyyssija pyytää sinua täyttämään yhden lomakkeen
f  |ennenkuin pääset chattimaan Pahan Kurkon kanssa.
   |
8  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |The Lomake:
f  |Mitä asianne koskee?
f  |1 = Lahjoitus johtajan poistumisen toivossa
f  |2 = Vero-ehdotus
8  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "3\r")"},
                          {"01\r",
                           R"(
f  |Kunnantalo. Byrokratian tyyssija pyytää sinua täyttämään yhden lomakkeen
f  |ennenkuin pääset chattimaan Pahan Kurkon kanssa.
   |
8  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |The Lomake:
f  |Mitä asianne koskee?
f  |1 = Lahjoitus johtajan poistumisen toivossa
f  |2 = Vero-ehdotus
8  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "01\r")"},
                          {"\r",
                           R"(
f  |Kunnantalo. Byrokratian tyyssija pyytää sinua täyttämään yhden lomakkeen
f  |ennenkuin pääset chattimaan Pahan Kurkon kanssa.
   |
8  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |The Lomake:
f  |Mitä asianne koskee?
f  |1 = Lahjoitus johtajan poistumisen toivossa
f  |2 = Vero-ehdotus
8  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "\r")"}};
    for (const Case& c : cases) {
        Game game;
        game.type(c.answer);
        EXPECT_EQ(game.step(SceneId::TownHall), SceneId::TownHall);
        EXPECT_TIMELINE(game, c.timeline);
    }
}

TEST(TownHall, AShortfallTakesTheMoneyAndReturnsToTheTownMenu) {
    Game game;
    // Ten marks under the limit, so that the loss is as large as it can be in steps of ten: all
    // 9990 go, not just a part.
    game.state.money = 9990;
    game.type("1\r");
    // Ends the shortfall text and stays as the first character of the town menu's answer, so the
    // last screen shows "?k".
    game.type("k");
    game.run(SceneId::TownHall);
    EXPECT_EQ(game.state.money, 0);
    EXPECT_TIMELINE(game, R"(
f  |Kunnantalo. Byrokratian tyyssija pyytää sinua täyttämään yhden lomakkeen
f  |ennenkuin pääset chattimaan Pahan Kurkon kanssa.
   |
8  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |The Lomake:
f  |Mitä asianne koskee?
f  |1 = Lahjoitus johtajan poistumisen toivossa
f  |2 = Vero-ehdotus
8  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "1\r"
f  |Sinulta puuttuu rahaa! Paha Kurko vie kaikki tähän asti keräämäsi rahat, mutta
f  |ei suostu poistumaan Leppävirralta. Ikävää.
cursor hidden
== wait for a key, ended by key "k"
)" + townMenuRows(0) + R"(f  |?k
cursor 13,3 underline
== wait for a key, ended by the end of the script)");
    // Steps into the shortfall without the form before it. The text is grey here and bright white
    // above, because the scene prints in the colour it finds.
    Game shortfall;
    shortfall.state.money = 500;
    EXPECT_THROW(shortfall.step(SceneId::Shortfall), console::ScriptExhausted);
    EXPECT_TIMELINE(shortfall, R"(
7  |Sinulta puuttuu rahaa! Paha Kurko vie kaikki tähän asti keräämäsi rahat, mutta
7  |ei suostu poistumaan Leppävirralta. Ikävää.
cursor hidden
== wait for a key, ended by the end of the script)");
}

// The death text is not cleared when the program ends. The closing lines follow below its two
// rows, so the cursor ends in row 15 instead of the 13 it reaches on a cleared screen.
TEST(TownHall, TheTaxProposalKillsAndTheClosingLinesFollowBelow) {
    Game game;
    game.type("2\r");
    game.type("k");
    const auto end = game.run(SceneId::TownHall);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    EXPECT_TIMELINE(game, R"(
f  |Kunnantalo. Byrokratian tyyssija pyytää sinua täyttämään yhden lomakkeen
f  |ennenkuin pääset chattimaan Pahan Kurkon kanssa.
   |
8  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |The Lomake:
f  |Mitä asianne koskee?
f  |1 = Lahjoitus johtajan poistumisen toivossa
f  |2 = Vero-ehdotus
8  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "2\r"
f  |Ehdotat uusia veroja. Ehdotuksesi hyväksytään ja Leppävirran köyhä kansa tappaa
f  |sinut. Kannattiko?
cursor hidden
== wait for a key, ended by key "k"
f  |Ehdotat uusia veroja. Ehdotuksesi hyväksytään ja Leppävirran köyhä kansa tappaa
f  |sinut. Kannattiko?
   |
   |
)" + closingLinesRows() + R"(cursor 15,1 block
== the program ends with status 0)");
}

TEST(Victory, RedToTheEdgesAndTheProgramEndsAtOnce) {
    Game game;
    // Any amount from 10000 on would do; the text of the victory does not mention the sum.
    game.state.money = 11970;
    game.type("1\r");
    const auto end = game.run(SceneId::TownHall);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    // The rows with only /4 belong to the test: all 25 rows have the red background, also those
    // without text, so the screen must be cleared after the background is set. No closing lines
    // appear, unlike in the other endings.
    EXPECT_TIMELINE(game, R"(
f  |Kunnantalo. Byrokratian tyyssija pyytää sinua täyttämään yhden lomakkeen
f  |ennenkuin pääset chattimaan Pahan Kurkon kanssa.
   |
8  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |The Lomake:
f  |Mitä asianne koskee?
f  |1 = Lahjoitus johtajan poistumisen toivossa
f  |2 = Vero-ehdotus
8  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "1\r"
f/4|Jee! Rahasi riittävät Pahan Kurkon pois saamiseen Lepiskältä!!!
f/4|Kun Paha Kurko on Leppävirran rajojen ulkopuolella, suomalaiset ampuvat hänet
f/4|haulikolla. Tuon saman laukauksen aikaan Leppävirrallekin palaa järjestys
f/4|ja Kommarit hirtetään roviolla :)
f/4|Itsenäisyydestään Leppävirta ei kuitenkaan luovu.
f/4|Uudeksi johtajaksi valitaan Aarne Holm joka tekee Leppävirrasta teollisuusmaan
f/4|ja saa Leppävirran talouden suureen nousuun! Leppävirta on nyt maailman rikkain
f/4|maa!!! Kaikki tämä on sinun ja Aarne Holmin ansiota.
/4 |
f/4|Pääsit siis pelin läpi. Toivottavasti olet nyt onnellinen.
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
cursor 11,1 block
== the program ends with status 0)");
    EXPECT_EQ(game.platform.waits(), 1) << "no key is awaited after the form's answer";
}

}  // namespace

namespace {

// A text with an insert at its placeholder, wherever a translation puts it, prints as the
// Finnish game always printed its pieces: the amount's own blanks stand in for the ones around
// "{mk}", and each piece wraps as a whole.
TEST(ScreenElements, AnInsertGoesWhereItsPlaceholderIs) {
    struct Case {
        const char* text;
        float amount;
        const char* rows;
    };
    // A number brings its own blanks: one in front, where a minus sign goes if there is one, and
    // one behind. So 50 gives "on 50 mk", -20 gives "on-20 mk", and a number at the start of a row
    // is still indented by one. A text without the placeholder gets the number at its end. In the
    // last case 76 columns are taken and " 11990 " needs 7 more, which passes 80.
    const Case cases[] = {
        {"Sulla on {mk} mk rahaa!", 50, "\nSulla on 50 mk rahaa!"},
        {"Sulla on {mk} mk rahaa!", -20, "\nSulla on-20 mk rahaa!"},
        {"{mk} mk on you!", 12050, "\n 12050 mk on you!"},
        {"Du har ju allt: {mk}", 7, "\nDu har ju allt: 7"},
        {"Ingen plats", 7, "\nIngen plats 7"},
        // The number moves to the next row whole when it does not fit on this one.
        {"Rahavarannot sinulla ovat, ja ne ovat pitkät, niin pitkät kuin suinkin ovat: {mk} mk!",
         11990,
         "\nRahavarannot sinulla ovat, ja ne ovat pitkät, niin pitkät kuin suinkin ovat:\n "
         "11990 mk!"},
    };
    for (const Case& c : cases) {
        Game game;
        // The texts are converted from UTF-8 first, since the console works in code page 437,
        // where a letter such as ä is one byte and takes one column.
        adventure::moneyLine(game.con, console::fromUtf8(c.text), c.amount);
        EXPECT_SCREEN(game.screen(), c.rows) << c.text;
    }
    Game game;
    // Unlike a number, a name brings no blanks, so those in the text are kept. The text before it
    // takes 46 columns, and 40 more would make 86, so the name moves to the next row whole and the
    // exclamation mark follows it there.
    game.state.playerName = std::string(40, 'P');
    adventure::lineWithInsert(
        game.con, console::fromUtf8("Tervetuloa pelaamaan Streetfoxia, oikein hyvä {name}!"),
        adventure::kNamePlaceholder, game.state.playerName);
    EXPECT_SCREEN(game.screen(),
                  "\nTervetuloa pelaamaan Streetfoxia, oikein hyvä\n" + std::string(40, 'P') + "!");
}

}  // namespace
