// The town hall, where the game is won or lost, and its endings.
#pragma once

#include "adventure/game_state.h"
#include "adventure/scene_id.h"
#include "console/console.h"

namespace adventure {

SceneId townHall(GameState& state, console::Console& con);
SceneId taxDeath(GameState& state, console::Console& con);
SceneId shortfall(GameState& state, console::Console& con);
[[noreturn]] void victory(console::Console& con);

}  // namespace adventure
