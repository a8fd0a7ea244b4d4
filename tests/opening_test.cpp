/*
 * Follows the start of the game on a scripted console: the name is asked, the intro program runs,
 * and the title screen leads to the story or out through the credits. run() passes through these
 * scenes until it lacks a key or the game ends, and its result tells which. The child program is
 * simulated, so the tests read the commands it was given and can make it fail. The title's colours
 * come from a generator with a fixed start, which makes each drawing predictable.
 */
#include "adventure/scenes/opening.h"

#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "support/screen_text.h"

namespace {

using adventure::SceneId;
using testing_support::Game;

// "Pekka" is the name that a new Game already holds, so tests that start at the title need not
// enter one.
const char* const kTitleScreen = R"(




                             █████████████
                             █ STREETFOX █
                             █████████████
────────────────────────────────────────────────────────────────────────────────
                     (c) Kuikkalabs, Leppävirta 2002
────────────────────────────────────────────────────────────────────────────────

Tervetuloa pelaamaan Streetfoxia, Pekka!

Paina haluamasi vaihtoehdon numero ja enter:

1 = Pelaamaan

2 = Pelin idea

3 = Poistu

?)";

// The colours of the title screen's rows: the box, the rules and the credit line never change.
std::string titleColours(const std::string& rolled) {
    // In "ef" the box is yellow and the name inside it bright white. The string stops at the blank
    // row above the welcome line, so the rolled part begins with a newline and then gives six
    // colours, one for every second row.
    return "\n\n\n\n\ne\nef\ne\ne\nf\ne\n" + rolled;
}

TEST(NameEntry, AnEmptyNameIsAskedAgainOnAClearedScreen) {
    Game game;
    // Zeroed so that the 50 marks below can only come from the scene, which sets them before it
    // has a name.
    game.state.money = 0;
    game.type("\r");
    game.run(SceneId::NameEntry);
    EXPECT_SCREEN(game.screen(), "Kerropas nimesi (ihan etunimi riittää..) :");
    EXPECT_EQ(game.state.money, 50);
    EXPECT_EQ(game.state.bankBalance, 200);
    EXPECT_TRUE(game.platform.commands().empty());
}

// Spaces around the name are dropped, and the intro is started exactly once.
TEST(NameEntry, ANameIsThankedThenTheIntroRunsAndTheTitleFollows) {
    Game game;
    game.type("   Pekka  \r");
    game.run(SceneId::NameEntry);
    EXPECT_EQ(game.state.playerName, "Pekka");
    EXPECT_EQ(game.platform.commands(), std::vector<std::string>{"pixel.exe"});
    EXPECT_SCREEN(game.screen(), kTitleScreen);
}

TEST(NameEntry, TheNameScreenBeforeTheIntro) {
    Game game;
    game.type("Pekka\r");
    // An intro that cannot start ends the game with an error report. The report is written below
    // the name screen without clearing it, which lets the test read both.
    game.platform.setChild({console::ChildStart::CannotStart, "", std::nullopt, 0});
    game.platform.type("p");               // ends the second's pause after "Kiitos..."
    game.platform.type("k", 500'000'000);  // the key after the error report
    EXPECT_TRUE(game.run(SceneId::NameEntry).ended);
    EXPECT_SCREEN(game.screen(), R"(
Kerropas nimesi (ihan etunimi riittää..) :Pekka
Kiitos...

Illegal function call in module STREETFX at address 1A2F:01C4

Hit any key to return to system)");
}

TEST(TitleMenu, TheFirstDrawingHasTheFixedStartColours) {
    Game game;
    game.run(SceneId::TitleMenu);
    EXPECT_SCREEN(game.screen(), kTitleScreen);
    EXPECT_ROW_COLOURS(game.screen(), titleColours("\na\n\n7\n\n8\n\n4\n\n4\n\nb"));
    // The name fills columns 32 to 40; the cells on either side of it must hold real spaces.
    EXPECT_EQ(game.screen().cell(6, 31).code, ' ');
    EXPECT_EQ(game.screen().cell(6, 41).code, ' ');
}

// Every drawing takes six colours from the generator, so the second one shows numbers seven to
// twelve. A new Game for each answer starts the sequence over, and all three see the same colours.
TEST(TitleMenu, AnAnswerThatIsNoEntryRedrawsWithTheNextSixColours) {
    for (const char* answer : {"4\r", "01\r", "\r"}) {
        Game game;
        game.type(answer);
        game.run(SceneId::TitleMenu);
        EXPECT_SCREEN(game.screen(), kTitleScreen);
        EXPECT_ROW_COLOURS(game.screen(), titleColours("\n1\n\na\n\nb\n\na\n\n1\n\n6"));
    }
}

// The greeting takes 34 columns and the name 46, which fills the row's 80 exactly and pushes the
// exclamation mark to the next row.
TEST(TitleMenu, ALongNameWrapsTheWelcomeLine) {
    Game game;
    game.state.playerName = std::string(46, 'n');
    game.run(SceneId::TitleMenu);
    const auto rows = testing_support::textRows(game.screen());
    EXPECT_EQ(rows[11], "Tervetuloa pelaamaan Streetfoxia, " + std::string(46, 'n'));
    EXPECT_EQ(rows[12], "!");
}

TEST(Story, TellsTheMissionAndReturnsToTheTitleAfterAKey) {
    Game game;
    game.type("2\r");
    game.type("x");
    game.run(SceneId::TitleMenu);
    // The key that ended the story is the first key of the title screen's answer.
    EXPECT_EQ(game.screen().cell(22, 2).code, 'x');
    // A second game without keys stops on the story itself, which the first one has already left.
    Game story;
    EXPECT_THROW(story.step(SceneId::Story), console::ScriptExhausted);
    EXPECT_SCREEN(story.screen(), R"(
Kaikki alkoi siitä, kun Paha Kurko, Venäjältä, tuli Leppävirralle.
Paha Kurkon takia Leppävirta itsenäistyi, ja siitä tuli kommunismin keskus.
Suomalaiset lähettivät sinut, hallituksen miehen, Leppävirralle.
Ennen lähtöäsi Eino Rämekorpela oli kertonut tehtäväsi luonteen:

-Operaation tarkoituksena on palauttaa Leppävirta Suomelle, mutta ilman
väkivaltaa. Minua on informoitu, että Paha Kurko lähtee 10 000:lla markalla.
Suomen tiukasta budjetistahan me emme voi ottaa noita rahoja,
joten sinun, Pekka, on kerättävä ne rahat!

Siinä on tehtäväsi. Siis kerää 10 000 mk ja lahjo Paha Kurko,
niin maailma PELASTUUU!)");
    EXPECT_ROW_COLOURS(story.screen(), "f\nf\nf\nf\n\nb\nb\nb\nb\n\nf\nf");
}

TEST(Credits, TheClosingLinesAfterQuittingStartAtTheTop) {
    Game game;
    game.type("3\r");
    const auto end = game.run(SceneId::TitleMenu);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    EXPECT_SCREEN(game.screen(), R"(


Web:

http://www.kuikkalabs.example/

* Infoa Kuikkalabsista
* Uusimmat pelit ja päivitykset

E-mail:

kuikkalabs@kuikkalabs.example)");
    EXPECT_ROW_COLOURS(game.screen(), "\n\n\n7\n\ne\n\n4\n4\n\n7\n\ne");
    // The text ends on row 12 in yellow; the cursor is left on the row below and the colour set
    // back to light grey.
    EXPECT_EQ(game.screen().cursorRow(), 13);
    EXPECT_EQ(game.screen().foreground(), 7);
}

}  // namespace
