// The kiosk, the toilet and the cash machine of the home town.
#pragma once

#include "adventure/game_state.h"
#include "adventure/scene_id.h"
#include "console/console.h"

namespace adventure {

SceneId kiosk(GameState& state, console::Console& con);
SceneId tamagotchiBuy(GameState& state, console::Console& con);
SceneId sellerChat(GameState& state, console::Console& con);
SceneId toilet(GameState& state, console::Console& con);
SceneId washHands(GameState& state, console::Console& con);
SceneId skipWash(GameState& state, console::Console& con);
SceneId bankMachine(GameState& state, console::Console& con);

}  // namespace adventure
