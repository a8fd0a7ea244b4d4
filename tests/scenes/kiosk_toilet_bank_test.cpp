/*
 * Plays the kiosk, seller, toilet and bank machine scenes on scripted keys and checks where each
 * one leads, how it changes the player's state and what it shows. Game::step plays one scene,
 * returns the next and throws when the script runs out; Game::run follows the scenes and stops
 * quietly there. Expected timelines list the rows drawn before each wait and what ended it, with
 * shared menu rows spliced between raw string pieces. A fresh Game holds 50 marks, 200 on the
 * account and a handsUnwashed flag of 0, so tests that set nothing depend on those values.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/game_harness.h"
#include "support/known_screens.h"
#include "support/screen_text.h"

namespace {

using adventure::SceneId;
using testing_support::bankMachineRows;
using testing_support::Game;
using testing_support::kioskMenuRows;
using testing_support::textRows;
using testing_support::townMenuRows;

// At least this long was waited: a pause(1) of 18 ticks, counted from the next tick.
const console::Nanos kOneSecondAtLeast = console::tickStart(17);

// The script is empty, so run draws the menu once and stops at its first wait. The 50 in the money
// line is the sum a fresh Game starts with.
TEST(Kiosk, TheMenuWithItsOwnMoneyLine) {
    Game game;
    game.run(SceneId::Kiosk);
    EXPECT_TIMELINE(game, R"(
)" + kioskMenuRows(50) + R"(f  |?
cursor 8,2 underline
== wait for a key, ended by the end of the script)");
}

// The answers tried from outside a menu play the same scene again, the empty line included. The
// rows with 01 and 04 show that a leading zero makes an answer unknown, so answers must not be
// turned into numbers before they are compared. Kiosk answer 1 reaches the toy because the
// starting 50 marks just cover its price.
TEST(KioskToiletBank, EachAnswerLeadsToItsPlace) {
    testing_support::expectEachAnswerLeadsTo({
        {SceneId::Kiosk, "1\r", SceneId::TamagotchiBuy},
        {SceneId::Kiosk, "2\r", SceneId::SellerChat},
        {SceneId::Kiosk, "3\r", SceneId::TownHub},
        {SceneId::Kiosk, "4\r", SceneId::Kiosk},
        {SceneId::Kiosk, "01\r", SceneId::Kiosk},
        {SceneId::Kiosk, "\r", SceneId::Kiosk},
        {SceneId::Toilet, "1\r", SceneId::WashHands},
        {SceneId::Toilet, "2\r", SceneId::SkipWash},
        {SceneId::Toilet, "3\r", SceneId::Toilet},
        {SceneId::Toilet, "\r", SceneId::Toilet},
        {SceneId::BankMachine, "1\r", SceneId::BankMachine},
        {SceneId::BankMachine, "4\r", SceneId::TownHub},
        {SceneId::BankMachine, "5\r", SceneId::BankMachine},
        {SceneId::BankMachine, "04\r", SceneId::BankMachine},
        {SceneId::BankMachine, "\r", SceneId::BankMachine},
    });
}

// Sums on both sides of the price are tried: 0 and 49 are refused and kept, 50 leaves 0 and 100
// leaves 50. A refusal prints its line below the answered menu, pauses for 18 ticks and leads back
// to the kiosk, while a purchase goes to the toy's own screen, which waits for a key.
TEST(Kiosk, TheToyCostsFiftyMarksAndIsRefusedBelowThat) {
    struct Case {
        float money;
        SceneId next;
        // Money after the whole visit. For a purchase it is read once the toy's screen has been
        // played too, so the test does not fix which of the two scenes takes the 50 marks.
        float after;
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {
        {0, SceneId::Kiosk, 0,
         R"(
)" + kioskMenuRows(0) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "1\r"
)" + kioskMenuRows(0) +
             R"(f  |?1
f  |Rahat ei riitä, onneksi..
cursor hidden
== pause 18 ticks, ended by time
)" + kioskMenuRows(0) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by the end of the script)"},
        {49, SceneId::Kiosk, 49,
         R"(
)" + kioskMenuRows(49) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "1\r"
)" + kioskMenuRows(49) +
             R"(f  |?1
f  |Rahat ei riitä, onneksi..
cursor hidden
== pause 18 ticks, ended by time
)" + kioskMenuRows(49) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by the end of the script)"},
        {50, SceneId::TamagotchiBuy, 0,
         R"(
)" + kioskMenuRows(50) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "1\r"
f  |Ostit sitten vinkuvan muovinpalasen, joka vielä hajoaa tiputtuaan lattialle!
f  |Kannatti tuhlata viiskymppiä...
cursor hidden
== wait for a key, ended by key "k"
)" + kioskMenuRows(0) +
             R"(f  |?k
cursor 8,3 underline
== wait for a key, ended by the end of the script)"},
        {100, SceneId::TamagotchiBuy, 50,
         R"(
)" + kioskMenuRows(100) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "1\r"
f  |Ostit sitten vinkuvan muovinpalasen, joka vielä hajoaa tiputtuaan lattialle!
f  |Kannatti tuhlata viiskymppiä...
cursor hidden
== wait for a key, ended by key "k"
)" + kioskMenuRows(50) +
             R"(f  |?k
cursor 8,3 underline
== wait for a key, ended by the end of the script)"},
    };
    for (const Case& c : cases) {
        Game game;
        game.state.money = c.money;
        game.type("1\r");
        // Taken before the step, so the difference covers the refusal's whole pause. No key
        // follows the answer, which lets that pause run out by time.
        const console::Nanos before = game.platform.now();
        EXPECT_EQ(game.step(SceneId::Kiosk), c.next) << c.money;
        if (c.next == SceneId::Kiosk) {
            EXPECT_GE(game.platform.now() - before, kOneSecondAtLeast) << c.money;
        } else {
            // Nothing is printed between the answer and the toy's screen.
            EXPECT_EQ(textRows(game.screen())[8], "") << c.money;
            // The k ends the toy's pause and then stays as the first key of the kiosk's next
            // answer, which is why the purchase timelines close with ?k and the cursor in column
            // 3.
            game.type("k");
            EXPECT_EQ(game.step(SceneId::TamagotchiBuy), SceneId::Kiosk);
        }
        EXPECT_EQ(game.state.money, c.after) << c.money;
        // Plays the kiosk once more so that the timeline also holds the menu with the new sum, for
        // example 50 marks after a purchase from 100.
        game.run(SceneId::Kiosk);
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// The money goes from 100 to 50 to 0, and the third attempt is refused. The 1 and the carriage
// return are typed apart so that the 1 ends the toy's pause by itself; the kiosk is then drawn
// with ?1 and waits for the return. The bank machine test that types both together shows no such
// wait.
TEST(Kiosk, TheToyIsBoughtAgainUntilTheMoneyRunsOut) {
    Game game;
    game.state.money = 100;
    // Each key that ends the toy's pause is the first key of the kiosk's next answer.
    game.type("1\r").type("1").type("\r").type("1").type("\r");
    game.run(SceneId::Kiosk);
    EXPECT_EQ(game.state.money, 0);
    EXPECT_TIMELINE(game, R"(
)" + kioskMenuRows(100) + R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "1\r"
f  |Ostit sitten vinkuvan muovinpalasen, joka vielä hajoaa tiputtuaan lattialle!
f  |Kannatti tuhlata viiskymppiä...
cursor hidden
== wait for a key, ended by key "1"
)" + kioskMenuRows(50) + R"(f  |?1
cursor 8,3 underline
== wait for a key, ended by key "\r"
f  |Ostit sitten vinkuvan muovinpalasen, joka vielä hajoaa tiputtuaan lattialle!
f  |Kannatti tuhlata viiskymppiä...
cursor hidden
== wait for a key, ended by key "1"
)" + kioskMenuRows(0) + R"(f  |?1
cursor 8,3 underline
== wait for a key, ended by key "\r"
)" + kioskMenuRows(0) + R"(f  |?1
f  |Rahat ei riitä, onneksi..
cursor hidden
== pause 18 ticks, ended by time
)" + kioskMenuRows(0) + R"(f  |?
cursor 8,2 underline
== wait for a key, ended by the end of the script)");
}

// Menu and result screen are played in one Game, so the timeline shows the menu's rows gone once
// the result text stands. The toy's row relies on the starting 50 marks. The k has to be typed in
// advance, because a step whose wait finds no key throws.
TEST(KioskToiletBank, TheResultScreensWaitForAKey) {
    // Each result screen clears the menu whose answer leads to it.
    struct Case {
        SceneId menu;
        const char* answer;
        SceneId scene;
        SceneId next;
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {
        {SceneId::Kiosk, "1\r", SceneId::TamagotchiBuy, SceneId::Kiosk,
         R"(
)" + kioskMenuRows(50) +
             R"(f  |?
cursor 8,2 underline
== wait for a key, ended by key "1\r"
f  |Ostit sitten vinkuvan muovinpalasen, joka vielä hajoaa tiputtuaan lattialle!
f  |Kannatti tuhlata viiskymppiä...
cursor hidden
== wait for a key, ended by key "k")"},
        {SceneId::Toilet, "1\r", SceneId::WashHands, SceneId::TownHub,
         R"(
3  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Aaaah, olosi helpottuu.
f  |1 = Pese kädet
f  |2 = Älä pese
3  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 6,2 underline
== wait for a key, ended by key "1\r"
f  |Peset kätesi käyttäen saippuaa, ja tunnet olosi puhtaaksi!
cursor hidden
== wait for a key, ended by key "k")"},
        {SceneId::Toilet, "2\r", SceneId::SkipWash, SceneId::TownHub,
         R"(
3  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Aaaah, olosi helpottuu.
f  |1 = Pese kädet
f  |2 = Älä pese
3  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 6,2 underline
== wait for a key, ended by key "2\r"
f  |Et pessyt käsiäsi.
cursor hidden
== wait for a key, ended by key "k")"},
    };
    for (const Case& c : cases) {
        Game game;
        game.type(c.answer).type("k");
        EXPECT_EQ(game.step(c.menu), c.scene) << adventure::sceneName(c.scene);
        EXPECT_EQ(game.step(c.scene), c.next) << adventure::sceneName(c.scene);
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// The first text stands for an 18 tick pause, which the a cuts short; then the last line joins it
// below a blank row. The a does not count for the final wait as well, which needs its own key b.
TEST(SellerChat, CleanHandsHearTheSellerAndWalkAway) {
    // Only a flag equal to 1 counts as unwashed hands.
    struct Case {
        float flag;
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {{0.0f,
                           R"(
7  |Myyjä toistaa aneemisesti itselleen:
7  |-Videohylly pitää siivota, Videohylly pitää siivota, Videohylly pitää siivota..
cursor hidden
== pause 18 ticks, ended by key "a"
7  |Myyjä toistaa aneemisesti itselleen:
7  |-Videohylly pitää siivota, Videohylly pitää siivota, Videohylly pitää siivota..
   |
7  |Päätät jättää myyjän rauhaan...
cursor hidden
== wait for a key, ended by key "b")"},
                          {2.0f,
                           R"(
7  |Myyjä toistaa aneemisesti itselleen:
7  |-Videohylly pitää siivota, Videohylly pitää siivota, Videohylly pitää siivota..
cursor hidden
== pause 18 ticks, ended by key "a"
7  |Myyjä toistaa aneemisesti itselleen:
7  |-Videohylly pitää siivota, Videohylly pitää siivota, Videohylly pitää siivota..
   |
7  |Päätät jättää myyjän rauhaan...
cursor hidden
== wait for a key, ended by key "b")"}};
    for (const Case& c : cases) {
        Game game;
        game.state.handsUnwashed = c.flag;
        game.type("a").type("b");  // one ends the second's pause, the other the last wait
        EXPECT_EQ(game.step(SceneId::SellerChat), SceneId::Kiosk);
        EXPECT_TIMELINE(game, c.timeline);
    }
}

TEST(Toilet, TheMenu) {
    Game game;
    game.run(SceneId::Toilet);
    EXPECT_TIMELINE(game, R"(
3  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Aaaah, olosi helpottuu.
f  |1 = Pese kädet
f  |2 = Älä pese
3  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 6,2 underline
== wait for a key, ended by the end of the script)");
}

// The first game has no key: the step stops inside the wait by throwing, and the flag is still 0.
// The second gets a key and ends with the flag at 1, so the scene must set the flag after its
// wait. Played directly, the text row has prefix 7, while the same row reached through the toilet
// menu has f: a scene's rows depend on what ran before it.
TEST(Toilet, SkippingTheWashMarksTheHandsOnlyAfterTheKey) {
    Game game;
    EXPECT_THROW(game.step(SceneId::SkipWash), console::ScriptExhausted);
    EXPECT_EQ(game.state.handsUnwashed, 0);
    Game keyed;
    keyed.type("k");
    keyed.step(SceneId::SkipWash);
    EXPECT_EQ(keyed.state.handsUnwashed, 1);
    EXPECT_TIMELINE(game, R"(
7  |Et pessyt käsiäsi.
cursor hidden
== wait for a key, ended by the end of the script)");
    EXPECT_TIMELINE(keyed, R"(
7  |Et pessyt käsiäsi.
cursor hidden
== wait for a key, ended by key "k")");
}

// A wash does not clear the flag: the skipped wash sets it to 1, and it is still 1 when the player
// has washed and reached the kiosk. The seller's scene then returns GermDeath at once, with no
// pause and no key.
TEST(Toilet, UnwashedHandsKillTheSellerEvenAfterALaterWash) {
    Game game;
    // Toilet "2", the hub's "3" back to the toilet, "1" to wash, the hub's "2" to the kiosk;
    // the key that ends each pause is the first key of the hub's answer.
    game.type("2\r").type("3").type("\r").type("1\r").type("2").type("\r");
    // The script is used up with the kiosk waiting, and the test can then type more and go on by
    // single steps. The next step draws the kiosk again, which the timeline records as the same
    // screen.
    game.run(SceneId::Toilet);
    EXPECT_EQ(game.state.handsUnwashed, 1);
    game.type("2\r");
    EXPECT_EQ(game.step(SceneId::Kiosk), SceneId::SellerChat);
    EXPECT_EQ(game.step(SceneId::SellerChat), SceneId::GermDeath);
    // Index 7 is the prompt row, called row 8 in the cursor lines: textRows counts from 0 and the
    // cursor from 1.
    EXPECT_EQ(textRows(game.screen())[7], "?2") << "the seller's scene draws nothing";
    EXPECT_TIMELINE(game, R"(
3  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Aaaah, olosi helpottuu.
f  |1 = Pese kädet
f  |2 = Älä pese
3  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 6,2 underline
== wait for a key, ended by key "2\r"
f  |Et pessyt käsiäsi.
cursor hidden
== wait for a key, ended by key "3"
)" + townMenuRows(50) + R"(f  |?3
cursor 13,3 underline
== wait for a key, ended by key "\r"
3  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Aaaah, olosi helpottuu.
f  |1 = Pese kädet
f  |2 = Älä pese
3  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 6,2 underline
== wait for a key, ended by key "1\r"
f  |Peset kätesi käyttäen saippuaa, ja tunnet olosi puhtaaksi!
cursor hidden
== wait for a key, ended by key "2"
)" + townMenuRows(50) + R"(f  |?2
cursor 13,3 underline
== wait for a key, ended by key "\r"
)" + kioskMenuRows(50) + R"(f  |?
cursor 8,2 underline
== wait for a key, ended by the end of the script
same screen
== wait for a key, ended by key "2\r")");
}

TEST(BankMachine, TheMachineWithItsBalanceAndTheDashPrompt) {
    Game game;
    game.run(SceneId::BankMachine);
    EXPECT_TIMELINE(game, R"(
)" + bankMachineRows(50, 200) +
                              R"(f  |-
cursor 10,2 underline
== wait for a key, ended by the end of the script)");
}

// Answers 1, 2 and 3 ask for 100, 200 and 300 marks. An amount equal to the balance is still paid,
// as 100 with 1, 200 with 2 and 300 with 3 show, and leaves 0. A larger one changes neither sum:
// with 200 on the account, answer 3 leaves 50 in hand and 200 in the bank.
TEST(BankMachine, AWithdrawalNeedsTheWholeAmountOnTheAccount) {
    struct Case {
        float balance;
        const char* answer;
        float money;
        float balanceAfter;
        std::string timeline;  // what the player sees, wait by wait
    };
    const Case cases[] = {
        {200, "1", 150, 100,
         R"(
)" + bankMachineRows(50, 200) +
             R"(f  |-
cursor 10,2 underline
== wait for a key, ended by key "1\r"
)" + bankMachineRows(50, 200) +
             R"(f  |-1
f  |Kone sylkäsee sulle satkun.
cursor hidden
== pause 18 ticks, ended by time)"},
        {200, "2", 250, 0,
         R"(
)" + bankMachineRows(50, 200) +
             R"(f  |-
cursor 10,2 underline
== wait for a key, ended by key "2\r"
)" + bankMachineRows(50, 200) +
             R"(f  |-2
f  |Kone sylkäsee sulle kaks satkuu.
cursor hidden
== pause 18 ticks, ended by time)"},
        {200, "3", 50, 200,
         R"(
)" + bankMachineRows(50, 200) +
             R"(f  |-
cursor 10,2 underline
== wait for a key, ended by key "3\r"
)" + bankMachineRows(50, 200) +
             R"(f  |-3
f  |Ei sulla saldo riitä!!!
cursor hidden
== pause 18 ticks, ended by time)"},
        {100, "1", 150, 0,
         R"(
)" + bankMachineRows(50, 100) +
             R"(f  |-
cursor 10,2 underline
== wait for a key, ended by key "1\r"
)" + bankMachineRows(50, 100) +
             R"(f  |-1
f  |Kone sylkäsee sulle satkun.
cursor hidden
== pause 18 ticks, ended by time)"},
        {100, "2", 50, 100,
         R"(
)" + bankMachineRows(50, 100) +
             R"(f  |-
cursor 10,2 underline
== wait for a key, ended by key "2\r"
)" + bankMachineRows(50, 100) +
             R"(f  |-2
f  |Ei sulla saldo riitä!!!
cursor hidden
== pause 18 ticks, ended by time)"},
        {100, "3", 50, 100,
         R"(
)" + bankMachineRows(50, 100) +
             R"(f  |-
cursor 10,2 underline
== wait for a key, ended by key "3\r"
)" + bankMachineRows(50, 100) +
             R"(f  |-3
f  |Ei sulla saldo riitä!!!
cursor hidden
== pause 18 ticks, ended by time)"},
        {0, "1", 50, 0,
         R"(
)" + bankMachineRows(50, 0) +
             R"(f  |-
cursor 10,2 underline
== wait for a key, ended by key "1\r"
)" + bankMachineRows(50, 0) +
             R"(f  |-1
f  |Ei sulla saldo riitä!!!
cursor hidden
== pause 18 ticks, ended by time)"},
        {0, "2", 50, 0,
         R"(
)" + bankMachineRows(50, 0) +
             R"(f  |-
cursor 10,2 underline
== wait for a key, ended by key "2\r"
)" + bankMachineRows(50, 0) +
             R"(f  |-2
f  |Ei sulla saldo riitä!!!
cursor hidden
== pause 18 ticks, ended by time)"},
        {0, "3", 50, 0,
         R"(
)" + bankMachineRows(50, 0) +
             R"(f  |-
cursor 10,2 underline
== wait for a key, ended by key "3\r"
)" + bankMachineRows(50, 0) +
             R"(f  |-3
f  |Ei sulla saldo riitä!!!
cursor hidden
== pause 18 ticks, ended by time)"},
        {300, "3", 350, 0,
         R"(
)" + bankMachineRows(50, 300) +
             R"(f  |-
cursor 10,2 underline
== wait for a key, ended by key "3\r"
)" + bankMachineRows(50, 300) +
             R"(f  |-3
f  |Kone sylkäsee sulle kolme satkuu.
cursor hidden
== pause 18 ticks, ended by time)"},
    };
    for (const Case& c : cases) {
        Game game;
        game.state.bankBalance = c.balance;
        // The answer is a plain character pointer, which + cannot join to a literal, so it is made
        // a std::string first.
        game.type(std::string(c.answer) + "\r");
        const console::Nanos before = game.platform.now();
        // The new amounts show only when the machine is drawn again.
        EXPECT_EQ(game.step(SceneId::BankMachine), SceneId::BankMachine);
        // Holds for paid and refused withdrawals alike: both show their message for the full
        // pause, as no key follows to cut it short.
        EXPECT_GE(game.platform.now() - before, kOneSecondAtLeast);
        EXPECT_EQ(game.state.money, c.money) << c.balance << " " << c.answer;
        EXPECT_EQ(game.state.bankBalance, c.balanceAfter) << c.balance << " " << c.answer;
        EXPECT_TIMELINE(game, c.timeline);
    }
}

// Two withdrawals of 100 turn 50 and 200 into 150 and 100, then 250 and 0, and the third request
// is refused. Each answer is typed whole, so the one that ends a pause is already complete when
// the machine is drawn again, and no wait for a key stands between. After the refusal no keys are
// left: that pause ends by time and the last drawing waits.
TEST(BankMachine, TheAccountEmptiesInTwoHundredsAndTheRedrawingShowsIt) {
    Game game;
    // A key that ends the machine's pause is also the first key of its next answer.
    game.type("1\r").type("1\r").type("1\r");
    game.run(SceneId::BankMachine);
    EXPECT_EQ(game.state.money, 250);
    EXPECT_EQ(game.state.bankBalance, 0);
    EXPECT_TIMELINE(game, R"(
)" + bankMachineRows(50, 200) +
                              R"(f  |-
cursor 10,2 underline
== wait for a key, ended by key "1\r"
)" + bankMachineRows(50, 200) +
                              R"(f  |-1
f  |Kone sylkäsee sulle satkun.
cursor hidden
== pause 18 ticks, ended by key "1\r"
)" + bankMachineRows(150, 100) +
                              R"(f  |-1
f  |Kone sylkäsee sulle satkun.
cursor hidden
== pause 18 ticks, ended by key "1\r"
)" + bankMachineRows(250, 0) + R"(f  |-1
f  |Ei sulla saldo riitä!!!
cursor hidden
== pause 18 ticks, ended by time
)" + bankMachineRows(250, 0) + R"(f  |-
cursor 10,2 underline
== wait for a key, ended by the end of the script)");
}

}  // namespace
