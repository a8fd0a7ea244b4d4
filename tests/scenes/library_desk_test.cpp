/*
 * Drives the library's book shelf, computer and librarians with scripted keys and compares what
 * the player sees, wait by wait, with an expected timeline. Each test builds its own Game, queues
 * keys on it and then either steps one scene, which hands back the scene that follows, or runs on
 * from a starting scene. A step that needs a key the script no longer holds throws
 * ScriptExhausted, while a run stops there and leaves the timeline to be compared. Clock,
 * generator and player state must be set before the step or run, because the scenes read them as
 * they go.
 */
#include "adventure/scenes/library_desk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_harness.h"
#include "support/known_screens.h"
#include "support/screen_text.h"

namespace {

using adventure::SceneId;
using testing_support::closingLinesRows;
using testing_support::Game;
using testing_support::libraryMenuRows;
using testing_support::textRows;

// A key that comes long after the reboot's two timed pauses.
constexpr console::Nanos kAfterTheReboot = 10'000'000'000;

// Runs every case through a single step, so only the scene's own choice of successor counts, not
// what the successor then does.
TEST(LibraryDesk, EachAnswerLeadsToItsPlace) {
    struct Case {
        SceneId scene;
        // Typed in order, with "\r" closing an answer and a lone "k" dismissing the text that
        // follows it. At least one entry is needed, because keys[0] labels the failure messages.
        std::vector<std::string> keys;
        SceneId next;
        bool atOnce;  // the next scene follows without a pause
    };
    // Answers are matched as text, not as numbers: "2" leaves the shelf, but "02" asks the
    // question again, just as "01", "04" and "4." do at the other menus. An empty answer is also
    // just another wrong one. A refused answer is seen as the scene naming itself as its own
    // successor.
    const Case cases[] = {
        {SceneId::BookShelf, {"1\r", "k"}, SceneId::Library, false},
        {SceneId::BookShelf, {"2\r"}, SceneId::Library, true},
        {SceneId::BookShelf, {"3\r"}, SceneId::BookShelf, true},
        {SceneId::BookShelf, {"02\r"}, SceneId::BookShelf, true},
        {SceneId::BookShelf, {"e\r"}, SceneId::BookShelf, true},
        {SceneId::LibraryComputer, {"1\r"}, SceneId::Library, false},
        {SceneId::LibraryComputer, {"2\r"}, SceneId::Library, true},
        {SceneId::LibraryComputer, {"01\r"}, SceneId::LibraryComputer, true},
        {SceneId::LibraryComputer, {"\r"}, SceneId::LibraryComputer, true},
        {SceneId::Librarians, {"1\r", "k"}, SceneId::Credits, false},
        {SceneId::Librarians, {"2\r", "k"}, SceneId::Library, false},
        {SceneId::Librarians, {"3\r", "k"}, SceneId::Library, false},
        {SceneId::Librarians, {"4\r", "Moi\r", "k"}, SceneId::Library, false},
        {SceneId::Librarians, {"5\r"}, SceneId::Librarians, true},
        {SceneId::Librarians, {"04\r"}, SceneId::Librarians, true},
        {SceneId::Librarians, {"4.\r"}, SceneId::Librarians, true},
        {SceneId::Librarians, {"a\r"}, SceneId::Librarians, true},
    };
    for (const Case& c : cases) {
        // A fresh game per case keeps the clock, the wait count and leftover keys of one case out
        // of the next.
        Game game;
        for (const std::string& k : c.keys) game.type(k);
        // A key that arrives during a reboot pause would end that pause and be used up, so the
        // closing key is timed for after both, about four seconds in. Answers that do not reboot
        // leave it unread.
        if (c.scene == SceneId::LibraryComputer) game.platform.type("k", kAfterTheReboot);
        EXPECT_EQ(game.step(c.scene), c.next)
            << adventure::sceneName(c.scene) << " " << testing::PrintToString(c.keys[0]);
        if (c.atOnce) {
            // The one wait is the question itself. A second would mean that the scene paused or
            // asked for a key before moving on, or, at the computer, that it took the late "k".
            EXPECT_EQ(game.platform.waits(), 1) << testing::PrintToString(c.keys[0]);
        }
    }
}

// Reaches the shelf through the library menu, so the test also covers menu answer 2 and the screen
// being cleared between the two scenes.
TEST(BookShelf, TheQuestionAndTheBooks) {
    Game game;
    game.type("2\r");
    game.run(SceneId::Library);
    // A cursor line gives row and column: 9,2 is just after the "?" on the ninth row, so the
    // helper stands for the eight menu rows above it. Rows are marked "f" when a scene is reached
    // through the library and "7" when a test starts in the scene directly, so expected texts
    // cannot be moved between the two kinds of test unchanged.
    EXPECT_TIMELINE(game, R"(
)" + libraryMenuRows() + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "2\r"
f  |Etsit kirjoja etkä löydä kuin sosialismia suosivaa kirjallisuutta!
f  |Kiinnostaako sinua kommunismi?
f  |1 = Kyllä
f  |2 = Ei
f  |?
cursor 5,2 underline
== wait for a key, ended by the end of the script)");
    // The same game goes on with a new key after its script ran out. Answer 1 shows a text that
    // waits for a key, so with nothing more queued the step throws instead of returning Library as
    // answer 2 would.
    game.type("1\r");
    EXPECT_THROW(game.step(SceneId::BookShelf), console::ScriptExhausted);
}

// Covers menu answer 3 and the computer's first screen only; the reboot has its own test below,
// which starts in the scene directly.
TEST(LibraryComputer, TheQuestion) {
    Game game;
    game.type("3\r");
    game.run(SceneId::Library);
    EXPECT_TIMELINE(game, R"(
)" + libraryMenuRows() + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "3\r"
f  |Eihän tästä uudesta schysteemistä mitään tajuu!
f  |Mutta mitäs teet?
f  |1 = Buuttaa kone ja laita sinne virus
f  |2 = Takasii!
f  |?
cursor 5,2 underline
== wait for a key, ended by the end of the script)");
}

// Checks both the screens and the clock: each pause must end at the right tick, and a key must cut
// short only the pause during which it arrives.
TEST(LibraryComputer, TheRebootPausesOneAndThreeSecondsThatAKeyCutsShort) {
    struct Case {
        console::Nanos key;  // a key pressed during the reboot, or 0 for none
        // The tick at which the final wait for a key begins, counted from the start of the game,
        // where the answer "1\r" is taken at tick 0.
        std::int64_t lastWaitFromTick;
        std::string timeline;  // what the player sees, wait by wait
    };
    // Untouched, the pauses add up to 18 + 55 = 73 ticks. A key 1 ms into tick 5 ends the first
    // pause, and the second then runs its full 55 ticks to tick 60, so the extra millisecond is
    // not carried along. A key at tick 30 falls between 18 and 73, so it ends the second pause and
    // the last wait starts at 30.
    const Case cases[] = {
        {0, 18 + 55,
         R"(
7  |Eihän tästä uudesta schysteemistä mitään tajuu!
7  |Mutta mitäs teet?
7  |1 = Buuttaa kone ja laita sinne virus
7  |2 = Takasii!
7  |?
cursor 5,2 underline
== wait for a key, ended by key "1\r"
7  |Tsium..kone sammuu.
cursor hidden
== pause 18 ticks, ended by time
7  |Tsium..kone sammuu.
7  |Vriuuuh..naks.naks.naks.naks.naks..droochdrodrooch..
7  |Kone käynnistyy uudelleen
cursor hidden
== pause 55 ticks, ended by time
7  |Isket viruslevykkeen levykeasemaan ja olet onnellinen!
cursor hidden
== wait for a key, ended by the end of the script)"},
        // The key ends the one-second pause only.
        {console::tickStart(5) + 1'000'000, 5 + 55,
         R"(
7  |Eihän tästä uudesta schysteemistä mitään tajuu!
7  |Mutta mitäs teet?
7  |1 = Buuttaa kone ja laita sinne virus
7  |2 = Takasii!
7  |?
cursor 5,2 underline
== wait for a key, ended by key "1\r"
7  |Tsium..kone sammuu.
cursor hidden
== pause 18 ticks, ended by key "x"
7  |Tsium..kone sammuu.
7  |Vriuuuh..naks.naks.naks.naks.naks..droochdrodrooch..
7  |Kone käynnistyy uudelleen
cursor hidden
== pause 55 ticks, ended by time
7  |Isket viruslevykkeen levykeasemaan ja olet onnellinen!
cursor hidden
== wait for a key, ended by the end of the script)"},
        // The key ends the three-second pause.
        {console::tickStart(30), 30,
         R"(
7  |Eihän tästä uudesta schysteemistä mitään tajuu!
7  |Mutta mitäs teet?
7  |1 = Buuttaa kone ja laita sinne virus
7  |2 = Takasii!
7  |?
cursor 5,2 underline
== wait for a key, ended by key "1\r"
7  |Tsium..kone sammuu.
cursor hidden
== pause 18 ticks, ended by time
7  |Tsium..kone sammuu.
7  |Vriuuuh..naks.naks.naks.naks.naks..droochdrodrooch..
7  |Kone käynnistyy uudelleen
cursor hidden
== pause 55 ticks, ended by key "x"
7  |Isket viruslevykkeen levykeasemaan ja olet onnellinen!
cursor hidden
== wait for a key, ended by the end of the script)"},
    };
    for (const Case& c : cases) {
        Game game;
        game.type("1\r");
        // The key is placed at a fixed moment on the game clock, since the case is about which
        // pause is running just then. The "x" is spent on that pause: the final wait still finds
        // the script empty.
        if (c.key != 0) game.platform.typeAt(c.key, "x");
        // The text after the reboot waits for a key that is not queued, which stops the clock at
        // the moment that wait begins.
        EXPECT_THROW(game.step(SceneId::LibraryComputer), console::ScriptExhausted);
        // Holds because a wait with no key left does not advance the time. Comparing with the
        // start of a tick also shows that the second pause ends on a tick boundary, even when the
        // first was cut in mid-tick.
        EXPECT_EQ(game.platform.now(), console::tickStart(c.lastWaitFromTick)) << c.key;
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// Covers menu answer 4 with clean hands, which is the state of a new Game; with unwashed hands
// this menu does not appear at all.
TEST(Librarians, TheTalkMenu) {
    Game game;
    game.type("4\r");
    game.run(SceneId::Library);
    EXPECT_TIMELINE(game, R"(
)" + libraryMenuRows() + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "4\r"
f  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
f  |Mitä sanot?
f  |1 = 'Päivää, varastin kirjan'
f  |2 = 'Onko teillä Halgrenin kirjoja?'
f  |3 = 'Miks tolla koneella ei oo pelejä!?!'
f  |4 = Valitse itse vuorosanasi
f  |?
cursor 7,2 underline
== wait for a key, ended by the end of the script)");
}

// The first row of the death text is exactly 80 characters long. The row below must follow
// directly: a line break added after the already full row would show up here as an empty row.
TEST(Librarians, TheStranglingFillsItsFirstRowAndEndsTheGame) {
    Game game;
    game.type("4\r");
    game.type("1\r");
    // Dismisses the death text. Without it the run would stop at that wait and never reach the
    // closing lines.
    game.type("k");
    const auto end = game.run(SceneId::Library);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    // The last screen keeps the death text, with two empty rows and the closing lines beneath it,
    // so the ending must not clear the screen. The cursor, hidden while the text waited, is back
    // as a block when the program ends.
    EXPECT_TIMELINE(game, R"(
)" + libraryMenuRows() + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "4\r"
f  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
f  |Mitä sanot?
f  |1 = 'Päivää, varastin kirjan'
f  |2 = 'Onko teillä Halgrenin kirjoja?'
f  |3 = 'Miks tolla koneella ei oo pelejä!?!'
f  |4 = Valitse itse vuorosanasi
f  |?
cursor 7,2 underline
== wait for a key, ended by key "1\r"
f  |Hennolta näyttävä kirjaston täti osoittautuukin yllättävän vahvaksi tarttuessaan
f  |kurkkuusi kiinni ja kuristaen sinut!
f  |Kuolit.
cursor hidden
== wait for a key, ended by key "k"
f  |Hennolta näyttävä kirjaston täti osoittautuukin yllättävän vahvaksi tarttuessaan
f  |kurkkuusi kiinni ja kuristaen sinut!
f  |Kuolit.
   |
   |
)" + closingLinesRows() + R"(cursor 16,1 block
== the program ends with status 0)");
}

// Steps straight into the scene for the two answers that only print a reply. That both then lead
// back to the library is checked by the table in the first test.
TEST(Librarians, TheTwoAnswers) {
    struct Case {
        const char* answer;
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {
        {"2\r",
         R"(
7  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
7  |Mitä sanot?
7  |1 = 'Päivää, varastin kirjan'
7  |2 = 'Onko teillä Halgrenin kirjoja?'
7  |3 = 'Miks tolla koneella ei oo pelejä!?!'
7  |4 = Valitse itse vuorosanasi
7  |?
cursor 7,2 underline
== wait for a key, ended by key "2\r"
7  |Täti vastaa:
7  |-Toki.
cursor hidden
== wait for a key, ended by the end of the script)"},
        {"3\r",
         R"(
7  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
7  |Mitä sanot?
7  |1 = 'Päivää, varastin kirjan'
7  |2 = 'Onko teillä Halgrenin kirjoja?'
7  |3 = 'Miks tolla koneella ei oo pelejä!?!'
7  |4 = Valitse itse vuorosanasi
7  |?
cursor 7,2 underline
== wait for a key, ended by key "3\r"
7  |Täti vastaa:
7  |-V...n nulikka! Tämä on kirjasto eikä mikään s......n peliluola, p.....e!
cursor hidden
== wait for a key, ended by the end of the script)"},
    };
    for (const Case& c : cases) {
        Game game;
        game.type(c.answer);
        // The script holds just the answer, so the step stops at the wait under the reply and the
        // timeline ends with the reply on screen.
        EXPECT_THROW(game.step(SceneId::Librarians), console::ScriptExhausted);
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// Follows a typed line from the prompt to its echo between single quotes. The reaction row is the
// same in every case because each new Game starts from the same clock and generator state.
TEST(Librarians, TheFreeLineIsEchoedAsTheAnswerParsingGivesIt) {
    // The text before the echo, up to and including the opening quote, takes 30 columns, so 50
    // characters end exactly at column 80. The expected timeline spells the characters out, so a
    // change of length here must be made there too.
    const std::string fifty(50, 'x');
    // Joined with the 40 below into one word of 100 characters, more than the 50 columns left in
    // the row. It therefore moves to a row of its own and splits into 80 and 20; the two letters
    // make the break visible, after 60 "a" and 20 "b".
    const std::string sixty(60, 'a');
    const std::string forty(40, 'b');
    struct Case {
        // Without the closing "\r", which is added when the line is queued.
        std::string typed;
        std::string timeline;  // what the player sees, wait by wait
    };
    // An unquoted line loses the spaces at both ends, so three spaces give the same empty echo as
    // no text, but the spaces inside it stay. Double quotes are dropped and protect what they
    // enclose: the outer spaces and the comma of "  a, b  " survive. A quote that is never closed
    // runs to the end of the line.
    const Case cases[] = {
        {"",
         R"(
7  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
7  |Mitä sanot?
7  |1 = 'Päivää, varastin kirjan'
7  |2 = 'Onko teillä Halgrenin kirjoja?'
7  |3 = 'Miks tolla koneella ei oo pelejä!?!'
7  |4 = Valitse itse vuorosanasi
7  |?
cursor 7,2 underline
== wait for a key, ended by key "4\r"
7  |No mitäpä haluaisit sanoa kirjaston tädille?
7  |-
cursor 2,2 underline
== wait for a key, ended by key "\r"
7  |Sanot kirjastontädille, että ''
7  |Täti hymyilee sinulle somasti.
cursor hidden
== wait for a key, ended by the end of the script)"},
        {"   ",
         R"(
7  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
7  |Mitä sanot?
7  |1 = 'Päivää, varastin kirjan'
7  |2 = 'Onko teillä Halgrenin kirjoja?'
7  |3 = 'Miks tolla koneella ei oo pelejä!?!'
7  |4 = Valitse itse vuorosanasi
7  |?
cursor 7,2 underline
== wait for a key, ended by key "4\r"
7  |No mitäpä haluaisit sanoa kirjaston tädille?
7  |-
cursor 2,2 underline
== wait for a key, ended by key "   \r"
7  |Sanot kirjastontädille, että ''
7  |Täti hymyilee sinulle somasti.
cursor hidden
== wait for a key, ended by the end of the script)"},
        {"  Moi vaan  ",
         R"(
7  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
7  |Mitä sanot?
7  |1 = 'Päivää, varastin kirjan'
7  |2 = 'Onko teillä Halgrenin kirjoja?'
7  |3 = 'Miks tolla koneella ei oo pelejä!?!'
7  |4 = Valitse itse vuorosanasi
7  |?
cursor 7,2 underline
== wait for a key, ended by key "4\r"
7  |No mitäpä haluaisit sanoa kirjaston tädille?
7  |-
cursor 2,2 underline
== wait for a key, ended by key "  Moi vaan  \r"
7  |Sanot kirjastontädille, että 'Moi vaan'
7  |Täti hymyilee sinulle somasti.
cursor hidden
== wait for a key, ended by the end of the script)"},
        {"\"  a, b  \"",
         R"(
7  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
7  |Mitä sanot?
7  |1 = 'Päivää, varastin kirjan'
7  |2 = 'Onko teillä Halgrenin kirjoja?'
7  |3 = 'Miks tolla koneella ei oo pelejä!?!'
7  |4 = Valitse itse vuorosanasi
7  |?
cursor 7,2 underline
== wait for a key, ended by key "4\r"
7  |No mitäpä haluaisit sanoa kirjaston tädille?
7  |-
cursor 2,2 underline
== wait for a key, ended by key "\"  a, b  \"\r"
7  |Sanot kirjastontädille, että '  a, b  '
7  |Täti hymyilee sinulle somasti.
cursor hidden
== wait for a key, ended by the end of the script)"},
        {"\"puoliksi",
         R"(
7  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
7  |Mitä sanot?
7  |1 = 'Päivää, varastin kirjan'
7  |2 = 'Onko teillä Halgrenin kirjoja?'
7  |3 = 'Miks tolla koneella ei oo pelejä!?!'
7  |4 = Valitse itse vuorosanasi
7  |?
cursor 7,2 underline
== wait for a key, ended by key "4\r"
7  |No mitäpä haluaisit sanoa kirjaston tädille?
7  |-
cursor 2,2 underline
== wait for a key, ended by key "\"puoliksi\r"
7  |Sanot kirjastontädille, että 'puoliksi'
7  |Täti hymyilee sinulle somasti.
cursor hidden
== wait for a key, ended by the end of the script)"},
        // Fills the row to column 80; the closing quote goes to the next row.
        {fifty,
         R"(
7  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
7  |Mitä sanot?
7  |1 = 'Päivää, varastin kirjan'
7  |2 = 'Onko teillä Halgrenin kirjoja?'
7  |3 = 'Miks tolla koneella ei oo pelejä!?!'
7  |4 = Valitse itse vuorosanasi
7  |?
cursor 7,2 underline
== wait for a key, ended by key "4\r"
7  |No mitäpä haluaisit sanoa kirjaston tädille?
7  |-
cursor 2,2 underline
== wait for a key, ended by key "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r"
7  |Sanot kirjastontädille, että 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
7  |'
7  |Täti hymyilee sinulle somasti.
cursor hidden
== wait for a key, ended by the end of the script)"},
        // Longer than the rest of the row: starts on the next row and wraps at column 80.
        {sixty + forty,
         R"(
7  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
7  |Mitä sanot?
7  |1 = 'Päivää, varastin kirjan'
7  |2 = 'Onko teillä Halgrenin kirjoja?'
7  |3 = 'Miks tolla koneella ei oo pelejä!?!'
7  |4 = Valitse itse vuorosanasi
7  |?
cursor 7,2 underline
== wait for a key, ended by key "4\r"
7  |No mitäpä haluaisit sanoa kirjaston tädille?
7  |-
cursor 2,2 underline
== wait for a key, ended by key "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\r"
7  |Sanot kirjastontädille, että '
7  |aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbb
7  |bbbbbbbbbbbbbbbbbbbb'
7  |Täti hymyilee sinulle somasti.
cursor hidden
== wait for a key, ended by the end of the script)"},
    };
    for (const Case& c : cases) {
        Game game;
        game.type("4\r");
        // Queued as a separate entry after the menu answer, so that each of the two questions is
        // ended by its own key line in the timeline.
        game.type(c.typed + "\r");
        EXPECT_THROW(game.step(SceneId::Librarians), console::ScriptExhausted);
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// An unquoted comma is not accepted as part of the line, unlike the quoted one in the test above.
// The scene must not go on with the part before the comma; it has to ask again until a line is
// accepted.
TEST(Librarians, AFreeLineWithACommaIsRefusedAndAskedAgain) {
    Game game;
    game.type("4\r");
    game.type("Moi, täti\r");
    // The same words without the comma, which shows that the comma alone caused the refusal.
    game.type("Moi täti\r");
    game.run(SceneId::Librarians);
    // A refusal does not clear the screen: the question and the refused line stay, then come an
    // empty row, the message and a new "-". The question itself is not repeated, so the second
    // prompt is on row 5 and the cursor at 5,2.
    EXPECT_TIMELINE(game, R"(
7  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
7  |Mitä sanot?
7  |1 = 'Päivää, varastin kirjan'
7  |2 = 'Onko teillä Halgrenin kirjoja?'
7  |3 = 'Miks tolla koneella ei oo pelejä!?!'
7  |4 = Valitse itse vuorosanasi
7  |?
cursor 7,2 underline
== wait for a key, ended by key "4\r"
7  |No mitäpä haluaisit sanoa kirjaston tädille?
7  |-
cursor 2,2 underline
== wait for a key, ended by key "Moi, täti\r"
7  |No mitäpä haluaisit sanoa kirjaston tädille?
7  |-Moi, täti
   |
7  |Redo from start
7  |-
cursor 5,2 underline
== wait for a key, ended by key "Moi täti\r"
7  |Sanot kirjastontädille, että 'Moi täti'
7  |Täti hymyilee sinulle somasti.
cursor hidden
== wait for a key, ended by the end of the script)");
}

// Shows that the reaction depends on the time of day, and pins one minute for each of the three
// reactions so that none of them goes untested.
TEST(Librarians, TheReactionIsRolledFromTheClock) {
    struct Case {
        int minute;            // of 12:mm:00.00
        std::string timeline;  // what the player sees, wait by wait
    };
    // With seconds and hundredths at zero and the same generator state, minute 3 gives the box on
    // the ear, minute 0 the smile and minute 12 the lack of interest. The typed line is the same
    // in all three, so it cannot be what makes the difference.
    const Case cases[] = {
        {3,
         R"(
7  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
7  |Mitä sanot?
7  |1 = 'Päivää, varastin kirjan'
7  |2 = 'Onko teillä Halgrenin kirjoja?'
7  |3 = 'Miks tolla koneella ei oo pelejä!?!'
7  |4 = Valitse itse vuorosanasi
7  |?
cursor 7,2 underline
== wait for a key, ended by key "4\r"
7  |No mitäpä haluaisit sanoa kirjaston tädille?
7  |-
cursor 2,2 underline
== wait for a key, ended by key "Hei\r"
7  |Sanot kirjastontädille, että 'Hei'
7  |Siitä hyvästä saat korvatillikan!
cursor hidden
== wait for a key, ended by the end of the script)"},
        {0,
         R"(
7  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
7  |Mitä sanot?
7  |1 = 'Päivää, varastin kirjan'
7  |2 = 'Onko teillä Halgrenin kirjoja?'
7  |3 = 'Miks tolla koneella ei oo pelejä!?!'
7  |4 = Valitse itse vuorosanasi
7  |?
cursor 7,2 underline
== wait for a key, ended by key "4\r"
7  |No mitäpä haluaisit sanoa kirjaston tädille?
7  |-
cursor 2,2 underline
== wait for a key, ended by key "Hei\r"
7  |Sanot kirjastontädille, että 'Hei'
7  |Täti hymyilee sinulle somasti.
cursor hidden
== wait for a key, ended by the end of the script)"},
        {12,
         R"(
7  |Kirjaston tädit katsovat sinua pahalla silmällään ja sinua alkaa pelottaa.
7  |Mitä sanot?
7  |1 = 'Päivää, varastin kirjan'
7  |2 = 'Onko teillä Halgrenin kirjoja?'
7  |3 = 'Miks tolla koneella ei oo pelejä!?!'
7  |4 = Valitse itse vuorosanasi
7  |?
cursor 7,2 underline
== wait for a key, ended by key "4\r"
7  |No mitäpä haluaisit sanoa kirjaston tädille?
7  |-
cursor 2,2 underline
== wait for a key, ended by key "Hei\r"
7  |Sanot kirjastontädille, että 'Hei'
7  |Kirjaston täti ei oikein näytä kiinnostuneelta...
cursor hidden
== wait for a key, ended by the end of the script)"},
    };
    for (const Case& c : cases) {
        Game game;
        // Only the low byte of the generator outlives the reseeding.
        game.con.generator().setState(0x9A3C00);
        // Must come before the step, since the scene reseeds from this clock while it runs. With
        // the generator's low byte fixed at 00 as well, the roll is the same on every run.
        game.platform.setTimeOfDay({12, c.minute, 0, 0});
        game.type("4\r");
        game.type("Hei\r");
        EXPECT_THROW(game.step(SceneId::Librarians), console::ScriptExhausted);
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// Checks the detour twice: first as a bare step, to see that the librarians' scene yields at once,
// then as a full run from the library, to see what the player gets instead.
TEST(GermDeath, UnwashedHandsKillBeforeTheLibrariansSayAWord) {
    Game game;
    game.state.handsUnwashed = 1;
    EXPECT_EQ(game.step(SceneId::Librarians), SceneId::GermDeath);
    // No wait and an empty screen mean that the state is tested before anything is printed or
    // asked. This is also why the step returns normally although no key was queued.
    EXPECT_EQ(game.platform.waits(), 0);
    EXPECT_SCREEN(game.screen(), "");

    // A second game, because the first has already been stepped and its script is empty.
    Game library;
    library.state.handsUnwashed = 1;
    library.type("4\r");
    library.type("k");
    const auto end = library.run(SceneId::Library);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    // Searches the whole output, because the timeline records the screen only at waits and at the
    // end: a menu printed and cleared again in between would not appear there. The fragment has no
    // "ä" in it, so the search does not depend on how that letter is encoded.
    EXPECT_EQ(library.platform.output().find("katsovat sinua pahalla"), std::string::npos)
        << "the librarians' menu is never shown";
    // The death text comes directly after the library menu, and a single key leads from it to the
    // closing lines, which are added below the text as in the strangling.
    EXPECT_TIMELINE(library, R"(
)" + libraryMenuRows() + R"(f  |?
cursor 9,2 underline
== wait for a key, ended by key "4\r"
f  |Olet juuri sanomassa naiselle päivää, kun likaiset vessabakteerit hyökkäävät
f  |pahaa-aavistamattoman täti-ihmisen kimppuun ja tappavat tämän!
f  |Joudut vankilaan missä Jöpi raiskaa sinut ja sinä kuolet!
cursor hidden
== wait for a key, ended by key "k"
f  |Olet juuri sanomassa naiselle päivää, kun likaiset vessabakteerit hyökkäävät
f  |pahaa-aavistamattoman täti-ihmisen kimppuun ja tappavat tämän!
f  |Joudut vankilaan missä Jöpi raiskaa sinut ja sinä kuolet!
   |
   |
)" + closingLinesRows() + R"(cursor 16,1 block
== the program ends with status 0)");
}

}  // namespace
