/*
 * Checks the way into and out of the game: entering a name, the intro program, the title menu, the
 * story and the closing lines. The tests script keys, and in one case a child program that fails,
 * then run from a scene and compare the screens at each wait. The title menu takes six colours
 * from the generator whenever it is drawn, so its expected colours depend on how many times it has
 * been drawn before. A new Game always starts the generator alike, which makes those colours
 * repeatable.
 */
#include "adventure/scenes/opening.h"

#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "support/known_screens.h"

namespace {

using adventure::SceneId;
using testing_support::closingLinesRows;
using testing_support::Game;

// The second wait reads "same screen", which holds only if the scene clears before asking again;
// otherwise a second prompt would stand below the first.
TEST(NameEntry, AnEmptyNameIsAskedAgainOnAClearedScreen) {
    Game game;
    // Differs from the starting 50, so that the check below proves that the scene itself sets the
    // money.
    game.state.money = 0;
    game.type("\r");
    game.run(SceneId::NameEntry);
    EXPECT_TIMELINE(game, R"(
7  |Kerropas nimesi (ihan etunimi riittää..) :
cursor 1,43 underline
== wait for a key, ended by key "\r"
same screen
== wait for a key, ended by the end of the script)");
    EXPECT_EQ(game.state.money, 50);
    EXPECT_EQ(game.state.bankBalance, 200);
    // The intro program starts only after a name has been accepted, so an empty answer must leave
    // the list of commands empty.
    EXPECT_TRUE(game.platform.commands().empty());
}

TEST(NameEntry, ANameIsThankedThenTheIntroRunsAndTheTitleFollows) {
    Game game;
    // The blanks around the name are dropped from the stored name, while the screen keeps the
    // leading ones exactly as they were typed.
    game.type("   Pekka  \r");
    game.run(SceneId::NameEntry);
    EXPECT_EQ(game.state.playerName, "Pekka");
    // Comparing the whole list also proves that the intro is started once and that nothing else is
    // started.
    EXPECT_EQ(game.platform.commands(), std::vector<std::string>{"pixel.exe"});
    // The 18 ticks after the thanks are about one second. The title that follows has the same
    // colours as the first drawing in the tests below, so nothing before it takes a value from the
    // generator.
    EXPECT_TIMELINE(game, R"(
7  |Kerropas nimesi (ihan etunimi riittää..) :
cursor 1,43 underline
== wait for a key, ended by key "   Pekka  \r"
7  |Kerropas nimesi (ihan etunimi riittää..) :   Pekka
7  |Kiitos...
cursor hidden
== pause 18 ticks, ended by time
7  |Kerropas nimesi (ihan etunimi riittää..) :   Pekka
7  |Kiitos...
cursor 3,1 underline
== wait 200 ms, ended by time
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
== wait for a key, ended by the end of the script)");
}

// When the intro cannot be started, the game reports a run-time error below the name screen,
// without clearing it, and ends after a key. The title menu is never reached, and the exit status
// is still 0.
TEST(NameEntry, TheNameScreenBeforeTheIntro) {
    Game game;
    game.type("Pekka\r");
    // Has to be set before the run, because the program is started in the middle of it, right
    // after the pause.
    game.platform.setChild({console::ChildStart::CannotStart, "", std::nullopt, 0});
    game.platform.type("p");               // ends the second's pause after "Kiitos..."
    // Half a second puts the key behind the 250 ms wait that comes between the report and the wait
    // for a key.
    game.platform.type("k", 500'000'000);  // the key after the error report
    EXPECT_TRUE(game.run(SceneId::NameEntry).ended);
    EXPECT_TIMELINE(game, R"(
7  |Kerropas nimesi (ihan etunimi riittää..) :
cursor 1,43 underline
== wait for a key, ended by key "Pekka\r"
7  |Kerropas nimesi (ihan etunimi riittää..) :Pekka
7  |Kiitos...
cursor hidden
== pause 18 ticks, ended by key "p"
7  |Kerropas nimesi (ihan etunimi riittää..) :Pekka
7  |Kiitos...
   |
7  |Illegal function call in module STREETFX at address 1A2F:01C4
   |
7  |Hit any key to return to system
cursor hidden
== wait 250 ms, ended by time
same screen
== wait for a key, ended by key "k"
7  |Kerropas nimesi (ihan etunimi riittää..) :Pekka
7  |Kiitos...
   |
7  |Illegal function call in module STREETFX at address 1A2F:01C4
   |
7  |Hit any key to return to system
cursor 7,1 block
== the program ends with status 0)");
}

// In the rows, e and f mark the banner, which keeps its colours. The six that change are the
// welcome, the prompt, the three entries and the question mark, here a, 7, 8, 4, 4 and b. The row
// starting with ^ gives the columns where the colour changes inside the row above it: yellow
// sides, white letters.
TEST(TitleMenu, TheFirstDrawingHasTheFixedStartColours) {
    Game game;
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
== wait for a key, ended by the end of the script)");
}

// Each of these answers draws the title a second time, now with 1, a, b, a, 1 and 6 for the six
// changing rows. That all three cases get the same six shows that the text of a wrong answer has
// no effect on the colours. "01" is among them because answers are compared as text.
TEST(TitleMenu, AnAnswerThatIsNoEntryRedrawsWithTheNextSixColours) {
    struct Case {
        const char* answer;
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {{"4\r",
                           R"(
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
== wait for a key, ended by key "4\r"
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
1  |Tervetuloa pelaamaan Streetfoxia, Pekka!
   |
a  |Paina haluamasi vaihtoehdon numero ja enter:
   |
b  |1 = Pelaamaan
   |
a  |2 = Pelin idea
   |
1  |3 = Poistu
   |
6  |?
cursor 22,2 underline
== wait for a key, ended by the end of the script)"},
                          {"01\r",
                           R"(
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
== wait for a key, ended by key "01\r"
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
1  |Tervetuloa pelaamaan Streetfoxia, Pekka!
   |
a  |Paina haluamasi vaihtoehdon numero ja enter:
   |
b  |1 = Pelaamaan
   |
a  |2 = Pelin idea
   |
1  |3 = Poistu
   |
6  |?
cursor 22,2 underline
== wait for a key, ended by the end of the script)"},
                          {"\r",
                           R"(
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
== wait for a key, ended by key "\r"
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
1  |Tervetuloa pelaamaan Streetfoxia, Pekka!
   |
a  |Paina haluamasi vaihtoehdon numero ja enter:
   |
b  |1 = Pelaamaan
   |
a  |2 = Pelin idea
   |
1  |3 = Poistu
   |
6  |?
cursor 22,2 underline
== wait for a key, ended by the end of the script)"}};
    for (const Case& c : cases) {
        Game game;
        game.type(c.answer);
        // Needs run and not step, since the second drawing is a new visit to the same scene.
        game.run(SceneId::TitleMenu);
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// The welcome text before the name is 34 characters long, so a name of 46 fills the row to column
// 80 exactly. The exclamation mark then goes to a row of its own and pushes the rest down by one,
// which leaves the cursor in row 23 instead of 22.
TEST(TitleMenu, ALongNameWrapsTheWelcomeLine) {
    Game game;
    game.state.playerName = std::string(46, 'n');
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
a  |Tervetuloa pelaamaan Streetfoxia, nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
a  |!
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
cursor 23,2 underline
== wait for a key, ended by the end of the script)");
}

// The story addresses the player by name. It takes nothing from the generator: the title after it
// has the same second set of colours as after a wrong answer.
TEST(Story, TellsTheMissionAndReturnsToTheTitleAfterAKey) {
    Game game;
    game.type("2\r");
    // Queued as a separate event, so that it ends the story's wait and not the title's.
    game.type("x");
    game.run(SceneId::TitleMenu);
    // The key that ended the story is the first key of the title screen's answer.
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
== wait for a key, ended by key "2\r"
f  |Kaikki alkoi siitä, kun Paha Kurko, Venäjältä, tuli Leppävirralle.
f  |Paha Kurkon takia Leppävirta itsenäistyi, ja siitä tuli kommunismin keskus.
f  |Suomalaiset lähettivät sinut, hallituksen miehen, Leppävirralle.
f  |Ennen lähtöäsi Eino Rämekorpela oli kertonut tehtäväsi luonteen:
   |
b  |-Operaation tarkoituksena on palauttaa Leppävirta Suomelle, mutta ilman
b  |väkivaltaa. Minua on informoitu, että Paha Kurko lähtee 10 000:lla markalla.
b  |Suomen tiukasta budjetistahan me emme voi ottaa noita rahoja,
b  |joten sinun, Pekka, on kerättävä ne rahat!
   |
f  |Siinä on tehtäväsi. Siis kerää 10 000 mk ja lahjo Paha Kurko,
f  |niin maailma PELASTUUU!
cursor hidden
== wait for a key, ended by key "x"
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
1  |Tervetuloa pelaamaan Streetfoxia, Pekka!
   |
a  |Paina haluamasi vaihtoehdon numero ja enter:
   |
b  |1 = Pelaamaan
   |
a  |2 = Pelin idea
   |
1  |3 = Poistu
   |
6  |?x
cursor 22,3 underline
== wait for a key, ended by the end of the script)");
}

// Quitting clears the screen before the closing lines, so they begin below two empty rows at the
// top and the cursor ends in row 13. After a death in the town hall the same lines follow the text
// already there and end lower.
TEST(Credits, TheClosingLinesAfterQuittingStartAtTheTop) {
    Game game;
    game.type("3\r");
    const auto end = game.run(SceneId::TitleMenu);
    // Tells a real end of the program from a run that merely stopped because its keys ran out.
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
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
== wait for a key, ended by key "3\r"
   |
   |
)" + closingLinesRows() + R"(cursor 13,1 block
== the program ends with status 0)");
    EXPECT_EQ(game.screen().cursorRow(), 13);
    // Ends in plain grey, although the title menu's last row was printed in another colour.
    EXPECT_EQ(game.screen().foreground(), 7);
}

}  // namespace
