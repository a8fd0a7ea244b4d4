/*
 * Plays the library, its internet menu and the sites behind it on a scripted console, and checks
 * screens, row colours, next scenes and game state. Keys are queued first; run() then goes from
 * scene to scene until it lacks a key, while step() plays one scene and returns the next. When
 * step() needs a key that was not queued it throws ScriptExhausted, which the tests use to look at
 * a screen that is still waiting. The money story spans several visits and lives in GameState, so
 * some tests copy that state from one Game to another.
 */
#include "adventure/scenes/library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_harness.h"
#include "support/screen_text.h"

namespace {

using adventure::SceneId;
using testing_support::Game;
using testing_support::textRows;

// A key that comes long after the opponents' page has loaded, so that it ends only the wait at
// the page's answer and not the two loading pauses.
constexpr console::Nanos kLongAfterLoading = 10'000'000'000;

// The newline that opens the raw string is not a screen row: the upper bar is row 0 and the line
// under it row 1, as the rows[1] checks further down rely on.
const char* const kLibraryMenu = R"(
▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
Kirjastossa ollaan.
1 = Internettiin
2 = Lainaa kirja
3 = Tietokoneelle
4 = Juttele kirjastontädeille
5 = Alkuun...
▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
?)";

const char* const kInternetMenu = R"(
▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
Pari mopoa kyllä oli surffailemassa, mutta ammuit heidät.
Noniin, annas tulla niitä saitteja:
1 = http://www.leppis-tv.example/
2 = http://valtio.example/hallituksen.miehet/operations/~paha_kurko/etusivu.htm
3 = http://www.tuhmat-tytot.example/
4 = http://www.nettiposti.example/
5 = Takaisin..
▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
?)";

// Starts one scene earlier, in the town, so the test also shows that the town's screen is gone
// when the menu appears. The colour string has one entry for each row, a hexadecimal attribute: 5
// for the magenta bars, f for bright white text.
TEST(Library, TheMenuBetweenMagentaBars) {
    Game game;
    game.type("1\r");
    game.run(SceneId::TownHub);
    EXPECT_SCREEN(game.screen(), kLibraryMenu);
    EXPECT_ROW_COLOURS(game.screen(), "5\nf\nf\nf\nf\nf\nf\n5\nf");
}

TEST(Internet, TheMenuOfSitesBetweenGreyBars) {
    Game game;
    game.type("1\r");
    game.run(SceneId::Library);
    EXPECT_SCREEN(game.screen(), kInternetMenu);
    EXPECT_ROW_COLOURS(game.screen(), "7\nf\nf\nf\nf\nf\nf\nf\n7\nf");
}

// An answer must match an entry exactly: "01", "1." and an empty line bring the same menu back
// instead of being read as numbers. Each row gets a new Game, so no key or state passes between
// rows.
TEST(LibraryAndInternet, EachAnswerLeadsToItsPlace) {
    struct Case {
        SceneId menu;
        const char* answer;
        SceneId next;
        // Checked only when true; a false row says nothing about the number of waits.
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
        // Queued for every row, but needed only by those that show a result before they move on.
        // Without it step() would throw there instead of returning the next scene.
        game.platform.type("k", kLongAfterLoading);
        EXPECT_EQ(game.step(c.menu), c.next)
            << adventure::sceneName(c.menu) << " " << testing::PrintToString(c.answer);
        if (c.atOnce) {
            // The one wait is for the answer itself; a pause or a result screen would add to the
            // count.
            EXPECT_EQ(game.platform.waits(), 1) << testing::PrintToString(c.answer);
        }
    }
}

// The first game has no key after the answer, so it stops on the message. The second has one and
// goes on to the town, whose first row shows the starting 50 marks untouched.
TEST(Internet, TheAdultSiteGetsThePlayerKickedOutIntoTheTown) {
    Game game;
    game.type("3\r");
    EXPECT_THROW(game.step(SceneId::Internet), console::ScriptExhausted);
    EXPECT_SCREEN(game.screen(), R"(
Kirjaston täti kiiruhtaa paikalle ja potkaisee sinua!
Lennät kaaressa ulos. Ikävää...  :()");
    EXPECT_ROW_COLOURS(game.screen(), "f\nf");

    Game town;
    town.type("3\r");
    town.type("k");
    town.run(SceneId::Internet);
    EXPECT_EQ(textRows(town.screen())[0], "Rahavarannot sinulla ovat: 50 mk!");
}

TEST(InternetChat, TheQuestionAndTheMailBomb) {
    Game game;
    game.run(SceneId::InternetChat);
    EXPECT_SCREEN(game.screen(), R"(
Chattailemaan menossa vai?
1 = Joo
2 = Eikä
?)");
    // step() enters the scene anew, so the question is drawn again, and the answer then replaces
    // it on a cleared screen.
    game.type("1\r");
    EXPECT_THROW(game.step(SceneId::InternetChat), console::ScriptExhausted);
    EXPECT_SCREEN(game.screen(), R"(
Ryhdyt häiriköimään ja joku lähettää sinulle e-mail pommin!
Sinua ei huvita chattia enää...)");
}

TEST(InternetChat, SetsBrightWhiteBeforeClearing) {
    Game game;
    game.con.setColour(12);
    game.run(SceneId::InternetChat);
    // No text reaches the bottom right corner, so its attribute shows the colour that was set when
    // the screen was cleared: 15, not the 12 set above.
    EXPECT_EQ(game.screen().cell(25, 80).attr, 15);
    EXPECT_ROW_COLOURS(game.screen(), "f\nf\nf\nf");
}

TEST(RebelSite, TheOpponentsPageIsLightRed) {
    Game game;
    game.run(SceneId::RebelSite);
    EXPECT_SCREEN(game.screen(), R"(
Tervetuloa Pahan Kurkon vastustajat ry:n kotisivuille!
Haluatko kymppitonnin e-mailitse?
Jos haluat, niin klikkaa tästä:  ■


Klikkaatko?
1 = Klik Klik
2 = Ei..
?)");
    // Empty entries stand for the blank rows, which have no text to take a colour from.
    EXPECT_ROW_COLOURS(game.screen(), "c\nc\nc\n\n\nc\nc\nc\nc");
    EXPECT_EQ(game.screen().cell(25, 80).attr, 12) << "the page is cleared in light red";
}

// Each two-second pause is 36 ticks long. With no key the page's answer waits from tick 72. A key
// in tick 5 ends the first pause and the second runs in full, to 41. A key at tick 50 comes after
// the first pause ended at 36 and cuts the second, which would have lasted to 72.
TEST(RebelSite, TheClickLoadsForTwoPausesOfTwoSecondsThatAKeyCutsShort) {
    struct Case {
        console::Nanos key;  // a key pressed while the page loads, or 0 for none
        std::int64_t answerWaitFromTick;
    };
    const Case cases[] = {
        {0, 36 + 36},
        {console::tickStart(5) + 1'000'000, 5 + 36},  // ends the first pause only
        {console::tickStart(50), 50},                 // ends the second pause
    };
    for (const Case& c : cases) {
        Game game;
        game.type("1\r");
        if (c.key != 0) game.platform.typeAt(c.key, "x");
        EXPECT_THROW(game.step(SceneId::RebelSite), console::ScriptExhausted);
        // The clock stands still once the script runs out, so it shows the tick at which the last
        // wait began.
        EXPECT_EQ(game.platform.now(), console::tickStart(c.answerWaitFromTick)) << c.key;
        EXPECT_SCREEN(game.screen(),
                      "E-mail osoitteelle varattu tila on jätetty tyhjäksi! Rahaa ei voitu "
                      "lähettää");
        EXPECT_ROW_COLOURS(game.screen(), "c");
    }
}

// One click on the opponents' site, or one visit to the web mail with as many keys as it shows
// screens.
void visit(Game& game, SceneId scene, int screens) {
    // The click needs its answer first and then a key late enough to miss both loading pauses. The
    // web mail asks nothing, so one key for each screen is enough.
    if (scene == SceneId::RebelSite) {
        game.type("1\r");
        game.platform.type("k", kLongAfterLoading);
    } else {
        for (int i = 0; i < screens; ++i) game.type("k");
    }
    // A fatal assertion needs a function that returns void, and it leaves only this helper: the
    // calling test goes on.
    ASSERT_EQ(game.step(scene), SceneId::Internet);
}

// The first mail visit gives an address, a click after that marks the money as sent, and the next
// mail visit pays 5000 marks once, from 50 to 5050. After the payment the web mail goes back to
// handing out addresses, and the site keeps refusing because siteMoneySent stays 1.
TEST(LibraryAndInternet, TheFiveThousandMarksTakeTheMailTheClickAndTheMailAgain) {
    const std::string address = "Hommaat oman e-mail osoitteen! Uusi osoitteesi on:";
    const std::string empty =
        "E-mail osoitteelle varattu tila on jätetty tyhjäksi! Rahaa ei voitu lähettää";
    const std::string sent = "Kymppitonni on lähetetty sinulle rekisteröityyn e-mail osoitteeseen!";
    const std::string already = "Sinulle on jo lähetetty rahaa aikaisemmin.";
    const std::string mail = "*VIESTIN LIITETIEDOSTOSTA ON HÄVINNYT 50%*";
    struct Case {
        SceneId scene;
        std::string shows;  // the first row of the last screen
        float money;
        // Expected values after the visit, 0 for not yet and 1 for done.
        float hasMailAddress, siteMoneySent, mailMoneyTaken;
    };
    // The visits of one game in turn; the first click, before any address, changes nothing.
    const Case cases[] = {
        {SceneId::RebelSite, empty, 50, 0, 0, 0},   {SceneId::RebelSite, empty, 50, 0, 0, 0},
        {SceneId::WebMail, address, 50, 1, 0, 0},   {SceneId::WebMail, address, 50, 1, 0, 0},
        {SceneId::RebelSite, sent, 50, 1, 1, 0},    {SceneId::RebelSite, already, 50, 1, 1, 0},
        {SceneId::WebMail, mail, 5050, 1, 1, 1},    {SceneId::RebelSite, already, 5050, 1, 1, 1},
        {SceneId::WebMail, address, 5050, 1, 1, 1}, {SceneId::WebMail, address, 5050, 1, 1, 1},
    };
    // Begins as a new game's state and is carried through all the visits, so the order of the rows
    // matters.
    adventure::GameState state = Game().state;
    int visitNumber = 0;
    for (const Case& c : cases) {
        ++visitNumber;
        // A fresh console for each visit, so that no key is left over from the one before.
        Game game;
        game.state = state;
        // The mail with the money has a notice in front of it, so it takes two keys.
        visit(game, c.scene, c.shows == mail ? 2 : 1);
        state = game.state;
        // step() returns before the internet menu is drawn, so the screen still holds the visit's
        // last page.
        const auto rows = textRows(game.screen());
        EXPECT_EQ(rows[0], c.shows) << "visit " << visitNumber;
        if (c.shows == already) {
            EXPECT_EQ(rows[1], "Periaatteemme on: 'kymppitonni per kotitalous'");
        }
        EXPECT_EQ(state.money, c.money) << "visit " << visitNumber;
        EXPECT_EQ(state.hasMailAddress, c.hasMailAddress) << "visit " << visitNumber;
        EXPECT_EQ(state.siteMoneySent, c.siteMoneySent) << "visit " << visitNumber;
        EXPECT_EQ(state.mailMoneyTaken, c.mailMoneyTaken) << "visit " << visitNumber;
    }
}

TEST(LibraryAndInternet, TheWholeRoadThroughTheMenus) {
    // Each key that ends a result screen stays as the first key of the internet menu's next
    // answer: the web mail, the click, the web mail again.
    Game game;
    // "4" and Enter open the web mail. "2" ends the address screen and, with the next Enter,
    // chooses the opponents' site, where "1" and Enter click.
    for (const char* keys : {"4", "\r", "2", "\r1\r"}) game.type(keys);
    game.platform.type("4", kLongAfterLoading);
    // Enter completes the late "4" and opens the mail again; "a" ends the notice and "b" the mail.
    // Neither key is used up by the wait it ends, so both stand after the prompt as "?ab".
    for (const char* keys : {"\r", "a", "b"}) game.type(keys);
    game.run(SceneId::Internet);
    EXPECT_EQ(game.state.money, 5050);
    EXPECT_EQ(game.state.mailMoneyTaken, 1);
    const auto rows = textRows(game.screen());
    EXPECT_EQ(rows[1], "Pari mopoa kyllä oli surffailemassa, mutta ammuit heidät.");
    EXPECT_EQ(rows[9], "?ab");
}

// No clock is set here, so the address depends on the harness's starting time and generator. It is
// the same one that the table of rolled addresses below gives for 12:00.
TEST(WebMail, FromTheMenuANewAddressThenBackToTheMenu) {
    Game game;
    game.type("4\r");
    game.run(SceneId::Internet);
    EXPECT_SCREEN(game.screen(), R"(
Hommaat oman e-mail osoitteen! Uusi osoitteesi on:
lepiksen.kingi@nettiposti.example)");
    EXPECT_ROW_COLOURS(game.screen(), "f\nf");
    game.type("k");
    game.run(SceneId::Internet);
    const auto rows = textRows(game.screen());
    EXPECT_EQ(rows[1], "Pari mopoa kyllä oli surffailemassa, mutta ammuit heidät.");
    EXPECT_EQ(rows[9], "?k") << "the key that ended the address is the answer's first";
}

TEST(WebMail, TheMailWithTheMoneyAfterAKey) {
    Game game;
    game.state.hasMailAddress = 1;
    game.state.siteMoneySent = 1;
    // Compared at the end with the generator of the second Game, which works because every new
    // Game starts its generator in the same state.
    const auto generatorBefore = game.con.generator().state();
    EXPECT_THROW(game.step(SceneId::WebMail), console::ScriptExhausted);
    EXPECT_SCREEN(game.screen(), R"(
Sinulle on tullut postia!
Paina nappia lukeaksesi postin.)");
    EXPECT_EQ(game.state.money, 50) << "the money comes with the mail, not with the notice";

    // step() always begins the scene from its start, so the second game takes over the state and
    // brings the key that passes the notice.
    Game read;
    read.state = game.state;
    read.type("k");
    EXPECT_THROW(read.step(SceneId::WebMail), console::ScriptExhausted);
    EXPECT_SCREEN(read.screen(), R"(
*VIESTIN LIITETIEDOSTOSTA ON HÄVINNYT 50%*
****************************************************************************
Ole hyvä, tässä lupaamamme kymppitonni.
Muutamia ongelmia on ilmennyt rahan lähettämisessä sähköisesti aikaisemmin,
mutta toivotaan että olet saanut koko viestin liitetiedostoineen.

Rakkain terveisin: PahaKurkoHaters
****************************************************************************

Jaa, se taitaa meinata ettet saanut kuin 5000 mk.
Noooh, rahaa se on sekin!)");
    EXPECT_ROW_COLOURS(read.screen(), "*4\ne\ne\ne\ne\n\ne\ne\n\nf\nf");
    // The scene is still waiting for the key that ends the mail, so the money is paid when the
    // mail is shown, not when it is left.
    EXPECT_EQ(read.state.money, 5050);
    EXPECT_EQ(read.state.mailMoneyTaken, 1);
    EXPECT_EQ(read.con.generator().state(), generatorBefore) << "the mail rolls nothing";
}

// With the generator's state fixed, the minute alone picks the address. Two of the six are made
// from the player's name, here Pekka: the plain name and the name with "_2000".
TEST(WebMail, TheNewAddressIsRolledFromTheClock) {
    struct Case {
        int minute;  // of 12:mm:00.00
        const char* address;
    };
    const Case cases[] = {
        {5, "Pekka@nettiposti.example"},        {3, "kurkonkaataja@nettiposti.example"},
        {1, "pikkuhakkeri@nettiposti.example"}, {0, "lepiksen.kingi@nettiposti.example"},
        {20, "Pekka_2000@nettiposti.example"},  {12, "savon_surffari@nettiposti.example"},
    };
    for (const Case& c : cases) {
        Game game;
        // Only the low byte of the generator outlives the reseeding.
        game.con.generator().setState(0x9A3C00);
        // The time has to be set before the step, since the scene reseeds from the clock as it
        // rolls.
        game.platform.setTimeOfDay({12, c.minute, 0, 0});
        EXPECT_THROW(game.step(SceneId::WebMail), console::ScriptExhausted);
        EXPECT_SCREEN(game.screen(), "Hommaat oman e-mail osoitteen! Uusi osoitteesi on:\n" +
                                         std::string(c.address));
        EXPECT_EQ(game.state.hasMailAddress, 1);
    }
}

// 12:05 picks the address made from the plain name. 70 letters and the 19 of "@nettiposti.example"
// do not fit in 80 columns, so the whole second part moves to the next row and is not split at the
// edge.
TEST(WebMail, ALongNameWrapsItsAddress) {
    Game game;
    game.state.playerName = std::string(70, 'n');
    game.platform.setTimeOfDay({12, 5, 0, 0});
    EXPECT_THROW(game.step(SceneId::WebMail), console::ScriptExhausted);
    const auto rows = textRows(game.screen());
    EXPECT_EQ(rows[1], std::string(70, 'n'));
    EXPECT_EQ(rows[2], "@nettiposti.example");
}

}  // namespace
