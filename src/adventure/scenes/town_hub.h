// The home town's menu, the centre of the game, and its bus tickets.
#pragma once

#include "adventure/game_state.h"
#include "adventure/scene_id.h"
#include "console/console.h"

namespace adventure {

SceneId townHub(GameState& state, console::Console& con);

// A bus ticket of 20 marks to `destination`; without the money, `refused` comes next.
SceneId busTicket(GameState& state, SceneId destination, SceneId refused);

// The question to a player stranded in a town without the fare home: "1" quits the game, "2"
// stays in `town`; any other answer asks again through `again`.
SceneId strandedDialog(console::Console& con, SceneId town, SceneId again);

}  // namespace adventure
