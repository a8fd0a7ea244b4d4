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
    for (const testing_support::Visit& visit : testing_support::winningGame()) {
        for (const auto& [bytes, delay] : visit.keys) game.platform.type(bytes, delay);
        const SceneId next = game.step(visit.scene);
        ASSERT_EQ(adventure::sceneName(next), adventure::sceneName(visit.next))
            << "from " << adventure::sceneName(visit.scene) << "\n"
            << screenText(game);
        if (!visit.firstRow.empty()) {
            EXPECT_EQ(testing_support::textRows(game.screen())[0], visit.firstRow)
                << adventure::sceneName(visit.scene);
        }
    }
    EXPECT_EQ(game.state.money, testing_support::kWinningMoney);
    game.type(testing_support::kWinningAnswer);
    const auto end = game.run(SceneId::TownHall);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(testing_support::textRows(game.screen())[9],
              "Pääsit siis pelin läpi. Toivottavasti olet nyt onnellinen.");
}

}  // namespace
