// A whole winning game on the scripted console, scene by scene: every way to money the game
// has, the money line wherever the game shows it, and the victory at the end.
#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "support/screen_text.h"
#include "support/winning_game.h"

namespace {

using adventure::SceneId;
using testing_support::Game;

std::string screenText(const Game& game) {
    std::string out;
    for (const std::string& row : testing_support::textRows(game.screen())) out += row + "\n";
    return out;
}

TEST(WholeGame, FromTheNameToTheVictoryWith11970Marks) {
    Game game;
    game.state = adventure::GameState{};
    game.platform.setTimeOfDay(testing_support::kWinningTimeOfDay);
    // Every wait of the game's way, scene by scene: its length and what ended it.
    for (const testing_support::Visit& visit : testing_support::winningGame()) {
        const std::size_t firstWait = game.platform.entries().size();
        for (const auto& [bytes, delay] : visit.keys) game.platform.type(bytes, delay);
        const SceneId next = game.step(visit.scene);
        ASSERT_EQ(adventure::sceneName(next), adventure::sceneName(visit.next))
            << "from " << adventure::sceneName(visit.scene) << "\n"
            << screenText(game);
        EXPECT_TRUE(testing_support::waitsAre(game.platform, visit.waits, firstWait))
            << "in " << adventure::sceneName(visit.scene);
        if (!visit.firstRow.empty()) {
            EXPECT_EQ(testing_support::textRows(game.screen())[0], visit.firstRow)
                << adventure::sceneName(visit.scene);
        }
    }
    EXPECT_EQ(game.state.money, testing_support::kWinningMoney);
    const std::size_t firstWait = game.platform.entries().size();
    game.type(testing_support::kWinningAnswer);
    const auto end = game.run(SceneId::TownHall);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(testing_support::textRows(game.screen())[9],
              "Pääsit siis pelin läpi. Toivottavasti olet nyt onnellinen.");
    EXPECT_TRUE(testing_support::waitsAre(game.platform, R"(
== wait for a key, ended by key "1\r"
== the program ends with status 0)",
                                          firstWait));
}

// Leaving the toilet unwashed is fatal at the seller, the librarians and the hippie, also when
// the hands are washed on a later visit.
TEST(WholeGame, UnwashedHandsKillEvenAfterALaterWash) {
    struct Case {
        const char* road;  // from the town menu, after the toilet's "2" and a later wash
        const char* deathLine;
    };
    const Case cases[] = {
        {"2\r2\r", "Olet juuri sanomassa naiselle päivää, kun likaiset vessabakteerit hyökkäävät"},
        {"1\r4\r", "Olet juuri sanomassa naiselle päivää, kun likaiset vessabakteerit hyökkäävät"},
        {"6\r1\r", "Tartutat vessaviruksen hippiin! Hippi kuolee, ja sinä joudut vankilaan!"},
    };
    for (const Case& c : cases) {
        Game game;
        game.state.drugHeld = 1;  // even with the drug to sell, the hippie dies
        // The toilet unwashed, then washed: each pause ends with Left, which types nothing.
        for (const char* keys : {"3\r", "2\r", "\x1b[D", "3\r", "1\r", "\x1b[D"}) game.type(keys);
        const std::string road = c.road;
        for (std::size_t i = 0; i < road.size(); i += 2) game.type(road.substr(i, 2));
        game.type("\x1b[D");
        const auto end = game.run(SceneId::TownHub);
        ASSERT_TRUE(end.ended) << c.road << "\n" << screenText(game);
        EXPECT_EQ(testing_support::textRows(game.screen())[0], c.deathLine) << c.road;
        EXPECT_EQ(game.state.handsUnwashed, 1);
    }
}

}  // namespace
