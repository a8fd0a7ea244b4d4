// The home town's menu, the centre of the game, and its bus tickets.
#pragma once

#include "adventure/game_state.h"
#include "adventure/scene_id.h"
#include "console/console.h"

namespace adventure {

SceneId townHub(GameState& state, console::Console& con);

// A bus ticket of 20 marks to `destination`; without the money, `refused` comes next.
SceneId busTicket(GameState& state, SceneId destination, SceneId refused);

}  // namespace adventure
