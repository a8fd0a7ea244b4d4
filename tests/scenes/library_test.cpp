/*
 * Plays the library, internet menu, chat, rebel site and web mail on a scripted console and
 * compares what the player saw with expected timelines. A test queues keys or sets state first,
 * then calls step, which plays one scene and returns the next, or run, which goes from scene to
 * scene until the keys run out. A step still waiting when the keys run out throws ScriptExhausted,
 * so tests that stop on a result screen expect that throw. The money tests follow a chain of flags
 * in GameState: address obtained, money sent by the site, money taken from the mail.
 */
#include "adventure/scenes/library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_harness.h"
#include "support/known_screens.h"
#include "support/screen_text.h"

namespace {

using adventure::SceneId;
using testing_support::Game;
using testing_support::internetMenuRows;
using testing_support::libraryMenuRows;
using testing_support::rebelSiteRows;
using testing_support::textRows;
using testing_support::townMenuRows;

// A key that comes long after the opponents' page has loaded, so that it ends only the wait at
// the page's answer and not the two loading pauses.
constexpr console::Nanos kLongAfterLoading = 10'000'000'000;

// The run starts one scene earlier, in the town, so the timeline also proves that the library
// clears the town menu before it draws. The 50 given to townMenuRows is the money a new Game
// starts with.
TEST(Library, TheMenuBetweenMagentaBars) {
    Game game;
    game.type("1\r");
    game.run(SceneId::TownHub);
    EXPECT_TIMELINE(game, R"(
)" + townMenuRows(50) + R"(f  |?
cursor 13,2 underline
== wait for a key, ended by key "1\r"
)" + libraryMenuRows() + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by the end of the script)");
}

TEST(Internet, TheMenuOfSitesBetweenGreyBars) {
    Game game;
    game.type("1\r");
    game.run(SceneId::Library);
    EXPECT_TIMELINE(game, R"(
)" + libraryMenuRows() + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
)" + internetMenuRows() + R"(f  |?
cursor 10,2 underline
== wait for a key, ended by the end of the script)");
}

// Answers are matched as text, not as numbers: "1" opens the internet from the library, while "01"
// and "1." only bring the same menu back. An empty answer or a letter does the same.
TEST(LibraryAndInternet, EachAnswerLeadsToItsPlace) {
    struct Case {
        SceneId menu;
        const char* answer;
        SceneId next;
        // False for the three answers that show a result screen first: the internet menu's "3",
        // and "1" in both the chat and the rebel site.
        bool atOnce;  // the next scene follows without a pause
    };
    const Case cases[] = {
        {SceneId::Library, "1\r", SceneId::Internet, true},
        {SceneId::Library, "2\r", SceneId::BookShelf, true},
        {SceneId::Library, "3\r", SceneId::LibraryComputer, true},
        {SceneId::Library, "4\r", SceneId::Librarians, true},
        {SceneId::Library, "5\r", SceneId::TownHub, true},
        {SceneId::Library, "6\r", SceneId::Library, true},
        {SceneId::Library, "01\r", SceneId::Library, true},
        {SceneId::Library, "1.\r", SceneId::Library, true},
        {SceneId::Library, "a\r", SceneId::Library, true},
        {SceneId::Internet, "1\r", SceneId::InternetChat, true},
        {SceneId::Internet, "2\r", SceneId::RebelSite, true},
        {SceneId::Internet, "3\r", SceneId::TownHub, false},
        {SceneId::Internet, "4\r", SceneId::WebMail, true},
        {SceneId::Internet, "5\r", SceneId::Library, true},
        {SceneId::Internet, "05\r", SceneId::Internet, true},
        {SceneId::Internet, "x\r", SceneId::Internet, true},
        {SceneId::Internet, "\r", SceneId::Internet, true},
        {SceneId::InternetChat, "1\r", SceneId::Internet, false},
        {SceneId::InternetChat, "2\r", SceneId::Internet, true},
        {SceneId::InternetChat, "02\r", SceneId::InternetChat, true},
        {SceneId::RebelSite, "1\r", SceneId::Internet, false},
        {SceneId::RebelSite, "2\r", SceneId::Internet, true},
        {SceneId::RebelSite, "3\r", SceneId::RebelSite, true},
        {SceneId::RebelSite, "2.\r", SceneId::RebelSite, true},
    };
    for (const Case& c : cases) {
        Game game;
        game.type(c.answer);
        // Only the cases with a result screen need this key; elsewhere the step returns before the
        // key is due. Without it those three cases would throw ScriptExhausted instead of
        // returning a scene.
        game.platform.type("k", kLongAfterLoading);
        EXPECT_EQ(game.step(c.menu), c.next)
            << adventure::sceneName(c.menu) << " " << testing::PrintToString(c.answer);
        if (c.atOnce) {
            // One wait means that the menu's own answer was the only thing the scene waited for.
            EXPECT_EQ(game.platform.waits(), 1) << testing::PrintToString(c.answer);
        }
    }
}

// The key that ends the message is not used up by it. It turns up as the first character of the
// town menu's answer, which is why the last screen shows "?k" with the cursor in column 3 instead
// of 2.
TEST(Internet, TheAdultSiteGetsThePlayerKickedOutIntoTheTown) {
    Game game;
    game.type("3\r").type("k");
    game.run(SceneId::Internet);
    EXPECT_TIMELINE(game, R"(
)" + internetMenuRows() + R"(f  |?
cursor 10,2 underline
== wait for a key, ended by key "3\r"
f  |Kirjaston täti kiiruhtaa paikalle ja potkaisee sinua!
f  |Lennät kaaressa ulos. Ikävää...  :(
cursor hidden
== wait for a key, ended by key "k"
)" + townMenuRows(50) + R"(f  |?k
cursor 13,3 underline
== wait for a key, ended by the end of the script)");
}

TEST(InternetChat, TheQuestionAndTheMailBomb) {
    Game game;
    game.run(SceneId::InternetChat);
    EXPECT_TIMELINE(game, R"(
f  |Chattailemaan menossa vai?
f  |1 = Joo
f  |2 = Eikä
f  |?
cursor 4,2 underline
== wait for a key, ended by the end of the script)");
    // The timeline is compared before this second step, because the same Game goes on recording.
    // With "1" the chat shows one more screen that waits for a key, and as none is queued the step
    // throws instead of returning to the internet menu.
    game.type("1\r");
    EXPECT_THROW(game.step(SceneId::InternetChat), console::ScriptExhausted);
}

TEST(InternetChat, SetsBrightWhiteBeforeClearing) {
    Game game;
    // Starts from light red, a colour the chat does not use, so that the test can tell a colour
    // set by the scene from one left over.
    game.con.setColour(12);
    game.run(SceneId::InternetChat);
    // The bottom right cell holds no text, so its attribute comes from the clearing alone. 15 is
    // bright white on black; if the scene cleared first and set the colour afterwards, the cell
    // would still hold 12.
    EXPECT_EQ(game.screen().cell(25, 80).attr, 15);
    EXPECT_TIMELINE(game, R"(
f  |Chattailemaan menossa vai?
f  |1 = Joo
f  |2 = Eikä
f  |?
cursor 4,2 underline
== wait for a key, ended by the end of the script)");
}

TEST(RebelSite, TheOpponentsPageIsLightRed) {
    Game game;
    game.run(SceneId::RebelSite);
    EXPECT_TIMELINE(game, R"(
)" + rebelSiteRows() + R"(c  |?
cursor 9,2 underline
== wait for a key, ended by the end of the script)");
    // The timeline gives colours for rows with text only, so the clearing colour is read from an
    // empty corner cell. The 12 here is the c of the rows above, written in decimal.
    EXPECT_EQ(game.screen().cell(25, 80).attr, 12) << "the page is cleared in light red";
}

// After the answer "1" the page is drawn again with the answer on it and waits twice for 36 ticks,
// about two seconds each at the PC timer's 18.2 ticks a second. A key ends the pause it falls in
// and no other, so each case leaves the last wait without a key.
TEST(RebelSite, TheClickLoadsForTwoPausesOfTwoSecondsThatAKeyCutsShort) {
    struct Case {
        console::Nanos key;  // a key pressed while the page loads, or 0 for none
        // The tick at which the result appears, counted from the start of the game: 72 with no
        // key, 41 when a key at tick 5 ends the first pause and the second runs its full 36, and
        // 50 when the key comes 14 ticks into the second pause.
        std::int64_t answerWaitFromTick;
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {
        {0, 36 + 36,
         R"(
)" + rebelSiteRows() +
             R"(c  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
)" + rebelSiteRows() +
             R"(c  |?1
cursor hidden
== pause 36 ticks, ended by time
cursor hidden
== pause 36 ticks, ended by time
c  |E-mail osoitteelle varattu tila on jätetty tyhjäksi! Rahaa ei voitu lähettää
cursor hidden
== wait for a key, ended by the end of the script)"},
        // The key ends the first pause only.
        {console::tickStart(5) + 1'000'000, 5 + 36,
         R"(
)" + rebelSiteRows() +
             R"(c  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
)" + rebelSiteRows() +
             R"(c  |?1
cursor hidden
== pause 36 ticks, ended by key "x"
cursor hidden
== pause 36 ticks, ended by time
c  |E-mail osoitteelle varattu tila on jätetty tyhjäksi! Rahaa ei voitu lähettää
cursor hidden
== wait for a key, ended by the end of the script)"},
        // The key ends the second pause.
        {console::tickStart(50), 50,
         R"(
)" + rebelSiteRows() +
             R"(c  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
)" + rebelSiteRows() +
             R"(c  |?1
cursor hidden
== pause 36 ticks, ended by time
cursor hidden
== pause 36 ticks, ended by key "x"
c  |E-mail osoitteelle varattu tila on jätetty tyhjäksi! Rahaa ei voitu lähettää
cursor hidden
== wait for a key, ended by the end of the script)"},
    };
    for (const Case& c : cases) {
        Game game;
        game.type("1\r");
        // typeAt takes a point on the game's clock, not a delay, so the key's tick can be read
        // straight from the case.
        if (c.key != 0) game.platform.typeAt(c.key, "x");
        EXPECT_THROW(game.step(SceneId::RebelSite), console::ScriptExhausted);
        // The clock stands still once the script is out, so it shows when the last wait began. The
        // match is exact even for the key that comes one millisecond into tick 5, because the next
        // pause counts whole ticks from tick 5 and the millisecond is not carried along.
        EXPECT_EQ(game.platform.now(), console::tickStart(c.answerWaitFromTick)) << c.key;
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// One click on the opponents' site, or one visit to the web mail with as many keys as it shows
// screens.
void visit(Game& game, SceneId scene, int screens) {
    // The site needs its answer and then one late key for the result, whatever screens says; that
    // count matters only for the web mail.
    if (scene == SceneId::RebelSite) {
        game.type("1\r");
        game.platform.type("k", kLongAfterLoading);
    } else {
        // Every screen needs a key press of its own, so the mail with the money, which has two
        // screens, takes two separate keys.
        for (int i = 0; i < screens; ++i) game.type("k");
    }
    // ASSERT_EQ can stand here because the function returns void. A failure leaves this helper
    // only, and the calling test goes on with its own checks.
    ASSERT_EQ(game.step(scene), SceneId::Internet);
}

// Ten visits in a fixed order, each building on the state left by the one before. A click without
// an address sends nothing; with one it sets siteMoneySent, and later clicks are refused. The web
// mail hands out an address until money has been sent, then pays 5000 once, from 50 to 5050, and
// goes back to showing an address. Repeating the visits shows that nothing is paid or sent twice.
TEST(LibraryAndInternet, TheFiveThousandMarksTakeTheMailTheClickAndTheMailAgain) {
    struct Case {
        SceneId scene;
        int screens;  // the web mail's screens that wait for a key
        float money;
        float hasMailAddress, siteMoneySent, mailMoneyTaken;
        std::string timeline;  // what the player sees, wait by wait
    };
    // The visits of one game in turn; the first click, before any address, changes nothing.
    const Case cases[] = {
        {SceneId::RebelSite, 1, 50, 0, 0, 0,
         R"(
)" + rebelSiteRows() +
             R"(c  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
)" + rebelSiteRows() +
             R"(c  |?1
cursor hidden
== pause 36 ticks, ended by time
cursor hidden
== pause 36 ticks, ended by time
c  |E-mail osoitteelle varattu tila on jätetty tyhjäksi! Rahaa ei voitu lähettää
cursor hidden
== wait for a key, ended by key "k")"},
        {SceneId::RebelSite, 1, 50, 0, 0, 0,
         R"(
)" + rebelSiteRows() +
             R"(c  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
)" + rebelSiteRows() +
             R"(c  |?1
cursor hidden
== pause 36 ticks, ended by time
cursor hidden
== pause 36 ticks, ended by time
c  |E-mail osoitteelle varattu tila on jätetty tyhjäksi! Rahaa ei voitu lähettää
cursor hidden
== wait for a key, ended by key "k")"},
        {SceneId::WebMail, 1, 50, 1, 0, 0,
         R"(
7  |Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
7  |lepiksen.kingi@nettiposti.example
cursor hidden
== wait for a key, ended by key "k")"},
        {SceneId::WebMail, 1, 50, 1, 0, 0,
         R"(
7  |Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
7  |lepiksen.kingi@nettiposti.example
cursor hidden
== wait for a key, ended by key "k")"},
        {SceneId::RebelSite, 1, 50, 1, 1, 0,
         R"(
)" + rebelSiteRows() +
             R"(c  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
)" + rebelSiteRows() +
             R"(c  |?1
cursor hidden
== pause 36 ticks, ended by time
cursor hidden
== pause 36 ticks, ended by time
c  |Kymppitonni on lähetetty sinulle rekisteröityyn e-mail osoitteeseen!
cursor hidden
== wait for a key, ended by key "k")"},
        {SceneId::RebelSite, 1, 50, 1, 1, 0,
         R"(
)" + rebelSiteRows() +
             R"(c  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
)" + rebelSiteRows() +
             R"(c  |?1
cursor hidden
== pause 36 ticks, ended by time
cursor hidden
== pause 36 ticks, ended by time
c  |Sinulle on jo lähetetty rahaa aikaisemmin.
c  |Periaatteemme on: 'kymppitonni per kotitalous'
cursor hidden
== wait for a key, ended by key "k")"},
        {SceneId::WebMail, 2, 5050, 1, 1, 1,
         R"(
7  |Sinulle on tullut postia!
7  |Paina nappia lukeaksesi postin.
cursor hidden
== wait for a key, ended by key "k"
*4 |*VIESTIN LIITETIEDOSTOSTA ON HÄVINNYT 50%*
e  |****************************************************************************
e  |Ole hyvä, tässä lupaamamme kymppitonni.
e  |Muutamia ongelmia on ilmennyt rahan lähettämisessä sähköisesti aikaisemmin,
e  |mutta toivotaan että olet saanut koko viestin liitetiedostoineen.
   |
e  |Rakkain terveisin: PahaKurkoHaters
e  |****************************************************************************
   |
f  |Jaa, se taitaa meinata ettet saanut kuin 5000 mk.
f  |Noooh, rahaa se on sekin!
cursor hidden
== wait for a key, ended by key "k")"},
        {SceneId::RebelSite, 1, 5050, 1, 1, 1,
         R"(
)" + rebelSiteRows() +
             R"(c  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
)" + rebelSiteRows() +
             R"(c  |?1
cursor hidden
== pause 36 ticks, ended by time
cursor hidden
== pause 36 ticks, ended by time
c  |Sinulle on jo lähetetty rahaa aikaisemmin.
c  |Periaatteemme on: 'kymppitonni per kotitalous'
cursor hidden
== wait for a key, ended by key "k")"},
        {SceneId::WebMail, 1, 5050, 1, 1, 1,
         R"(
7  |Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
7  |lepiksen.kingi@nettiposti.example
cursor hidden
== wait for a key, ended by key "k")"},
        {SceneId::WebMail, 1, 5050, 1, 1, 1,
         R"(
7  |Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
7  |lepiksen.kingi@nettiposti.example
cursor hidden
== wait for a key, ended by key "k")"},
    };
    // Copies the starting state out of a temporary Game, so the chain begins with the values of a
    // new game.
    adventure::GameState state = Game().state;
    int visitNumber = 0;
    for (const Case& c : cases) {
        ++visitNumber;
        // A fresh console for each visit, so that no key is left over from the one before.
        Game game;
        // Only the state travels from visit to visit. Console, clock and timeline start anew, so
        // each expected timeline covers a single visit.
        game.state = state;
        visit(game, c.scene, c.screens);
        state = game.state;
        // The visit number is printed because several cases are identical, and the scene alone
        // would not tell which one failed.
        EXPECT_EQ(state.money, c.money) << "visit " << visitNumber;
        EXPECT_EQ(state.hasMailAddress, c.hasMailAddress) << "visit " << visitNumber;
        EXPECT_EQ(state.siteMoneySent, c.siteMoneySent) << "visit " << visitNumber;
        EXPECT_EQ(state.mailMoneyTaken, c.mailMoneyTaken) << "visit " << visitNumber;
        EXPECT_TIMELINE(game, c.timeline);
    }
}

TEST(LibraryAndInternet, TheWholeRoadThroughTheMenus) {
    // Each key that ends a result screen stays as the first key of the internet menu's next
    // answer: the web mail, the click, the web mail again.
    Game game;
    // Each string is one key event, and a wait ends at the event, not at the end of the answer.
    // "4" alone therefore redraws the menu with "?4" until "\r" comes. In "\r1\r" the first return
    // completes the answer "2", and the rest is already there when the site asks, so the site goes
    // straight to its loading pauses.
    for (const char* keys : {"4", "\r", "2", "\r1\r"}) game.type(keys);
    // Has to come after both pauses. An earlier "4" would cut one of them short, and the result
    // screen would then be ended by the next key instead.
    game.platform.type("4", kLongAfterLoading);
    // The return completes the "4" that ended the site's result screen; "a" and "b" end the mail's
    // two screens. Neither is used up there, so the last menu shows "?ab".
    for (const char* keys : {"\r", "a", "b"}) game.type(keys);
    game.run(SceneId::Internet);
    EXPECT_EQ(game.state.money, 5050);
    EXPECT_EQ(game.state.mailMoneyTaken, 1);
    EXPECT_TIMELINE(game, R"(
)" + internetMenuRows() + R"(f  |?
cursor 10,2 underline
== wait for a key, ended by key "4"
)" + internetMenuRows() + R"(f  |?4
cursor 10,3 underline
== wait for a key, ended by key "\r"
f  |Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
f  |lepiksen.kingi@nettiposti.example
cursor hidden
== wait for a key, ended by key "2"
)" + internetMenuRows() + R"(f  |?2
cursor 10,3 underline
== wait for a key, ended by key "\r1\r"
)" + rebelSiteRows() + R"(c  |?1
cursor hidden
== pause 36 ticks, ended by time
cursor hidden
== pause 36 ticks, ended by time
c  |Kymppitonni on lähetetty sinulle rekisteröityyn e-mail osoitteeseen!
cursor hidden
== wait for a key, ended by key "4"
)" + internetMenuRows() + R"(f  |?4
cursor 10,3 underline
== wait for a key, ended by key "\r"
f  |Sinulle on tullut postia!
f  |Paina nappia lukeaksesi postin.
cursor hidden
== wait for a key, ended by key "a"
*4 |*VIESTIN LIITETIEDOSTOSTA ON HÄVINNYT 50%*
e  |****************************************************************************
e  |Ole hyvä, tässä lupaamamme kymppitonni.
e  |Muutamia ongelmia on ilmennyt rahan lähettämisessä sähköisesti aikaisemmin,
e  |mutta toivotaan että olet saanut koko viestin liitetiedostoineen.
   |
e  |Rakkain terveisin: PahaKurkoHaters
e  |****************************************************************************
   |
f  |Jaa, se taitaa meinata ettet saanut kuin 5000 mk.
f  |Noooh, rahaa se on sekin!
cursor hidden
== wait for a key, ended by key "b"
)" + internetMenuRows() + R"(f  |?ab
cursor 10,4 underline
== wait for a key, ended by the end of the script)");
}

// The address rows are bright white here but grey in the tests that step straight into the web
// mail: the scene prints them in whatever colour the scene before it left.
TEST(WebMail, FromTheMenuANewAddressThenBackToTheMenu) {
    Game game;
    // The key that ends the address stays as the first key of the menu's answer.
    game.type("4\r").type("k");
    game.run(SceneId::Internet);
    EXPECT_TIMELINE(game, R"(
)" + internetMenuRows() + R"(f  |?
cursor 10,2 underline
== wait for a key, ended by key "4\r"
f  |Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
f  |lepiksen.kingi@nettiposti.example
cursor hidden
== wait for a key, ended by key "k"
)" + internetMenuRows() + R"(f  |?k
cursor 10,3 underline
== wait for a key, ended by the end of the script)");
}

TEST(WebMail, TheMailWithTheMoneyAfterAKey) {
    Game game;
    game.state.hasMailAddress = 1;
    game.state.siteMoneySent = 1;
    // A new Game always has the same generator state, which is why the value taken from this one
    // can be compared with that of the second Game below.
    const auto generatorBefore = game.con.generator().state();
    EXPECT_THROW(game.step(SceneId::WebMail), console::ScriptExhausted);
    EXPECT_TIMELINE(game, R"(
7  |Sinulle on tullut postia!
7  |Paina nappia lukeaksesi postin.
cursor hidden
== wait for a key, ended by the end of the script)");
    EXPECT_EQ(game.state.money, 50) << "the money comes with the mail, not with the notice";

    // A second Game replays the visit from the same state with one key more. That key gets past
    // the notice, and the step then throws at the mail itself, so the money must be booked before
    // the wait under the mail.
    Game read;
    read.state = game.state;
    read.type("k");
    EXPECT_THROW(read.step(SceneId::WebMail), console::ScriptExhausted);
    EXPECT_EQ(read.state.money, 5050);
    EXPECT_EQ(read.state.mailMoneyTaken, 1);
    EXPECT_EQ(read.con.generator().state(), generatorBefore) << "the mail rolls nothing";
}

// An address is picked by a roll seeded from the time of day, so the minute decides which of the
// six the player gets. At minutes 5 and 20 it is made from the player's name, Pekka; the others
// are fixed names.
TEST(WebMail, TheNewAddressIsRolledFromTheClock) {
    struct Case {
        int minute;            // of 12:mm:00.00
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {
        {5,
         R"(
7  |Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
7  |Pekka@nettiposti.example
cursor hidden
== wait for a key, ended by the end of the script)"},
        {3,
         R"(
7  |Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
7  |kurkonkaataja@nettiposti.example
cursor hidden
== wait for a key, ended by the end of the script)"},
        {1,
         R"(
7  |Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
7  |pikkuhakkeri@nettiposti.example
cursor hidden
== wait for a key, ended by the end of the script)"},
        {0,
         R"(
7  |Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
7  |lepiksen.kingi@nettiposti.example
cursor hidden
== wait for a key, ended by the end of the script)"},
        {20,
         R"(
7  |Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
7  |Pekka_2000@nettiposti.example
cursor hidden
== wait for a key, ended by the end of the script)"},
        {12,
         R"(
7  |Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
7  |savon_surffari@nettiposti.example
cursor hidden
== wait for a key, ended by the end of the script)"},
    };
    for (const Case& c : cases) {
        Game game;
        // Only the low byte of the generator outlives the reseeding.
        game.con.generator().setState(0x9A3C00);
        game.platform.setTimeOfDay({12, c.minute, 0, 0});
        EXPECT_THROW(game.step(SceneId::WebMail), console::ScriptExhausted);
        // The flag is already set although no key has ended the screen, so the address counts from
        // the moment it is shown.
        EXPECT_EQ(game.state.hasMailAddress, 1);
        EXPECT_TIMELINE(game, c.timeline);
    }
}

TEST(WebMail, ALongNameWrapsItsAddress) {
    Game game;
    game.state.playerName = std::string(70, 'n');
    // Minute 5 picks the address that is the bare player name. The 70 letters and the 19
    // characters from the @ on make 89, more than the 80 columns, so the second part moves to the
    // next row whole instead of being split at the edge.
    game.platform.setTimeOfDay({12, 5, 0, 0});
    EXPECT_THROW(game.step(SceneId::WebMail), console::ScriptExhausted);
    EXPECT_TIMELINE(game, R"(
7  |Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
7  |nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
7  |@nettiposti.example
cursor hidden
== wait for a key, ended by the end of the script)");
}

}  // namespace
