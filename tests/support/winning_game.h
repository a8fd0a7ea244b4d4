// The script of a whole winning game on the scripted console: the keys typed in each scene from
// the name question to the town hall, the scene each leads to, and the money line wherever the
// game shows it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "adventure/scene_id.h"
#include "console/generator.h"
#include "console/ticks.h"

namespace testing_support {

// One scene of the game: the keys typed in it, the scene it leads to, the first row of its
// screen where that shows the money ("" where it is not checked), and every wait of the scene
// as a timeline writes it ("== ..." lines: how long it may last, what ended it).
struct Visit {
    adventure::SceneId scene;
    std::vector<std::pair<std::string, console::Nanos>> keys;  // bursts, each with its delay
    adventure::SceneId next;
    std::string firstRow;
    std::string waits;
};

// Every way to money the game has, in one game from the name question to the town hall, which
// the player reaches with 11 970 marks.
const std::vector<Visit>& winningGame();

// The time of day the game is played at.
inline constexpr console::TimeOfDay kWinningTimeOfDay{21, 30, 0, 0};
// The money at the town hall, and the answer there that wins the game.
inline constexpr float kWinningMoney = 11970;
inline constexpr const char* kWinningAnswer = "1\r";

}  // namespace testing_support
