// Varkaus: the hippie and the drug sale, the bank robbery, and the stranded dialog.
#pragma once

#include "adventure/game_state.h"
#include "adventure/scene_id.h"
#include "console/console.h"

namespace adventure {

SceneId varkaus(GameState& state, console::Console& con);
SceneId hippieWants(GameState& state, console::Console& con);
SceneId hippieDeath(GameState& state, console::Console& con);
SceneId drugOffer(GameState& state, console::Console& con);
SceneId drugSold(GameState& state, console::Console& con);
SceneId varkausStranded(GameState& state, console::Console& con);
SceneId bankRobbery(GameState& state, console::Console& con);
SceneId robberyLoot(GameState& state, console::Console& con);
SceneId knockoutDeath(GameState& state, console::Console& con);
SceneId arrestDeath(GameState& state, console::Console& con);

}  // namespace adventure
