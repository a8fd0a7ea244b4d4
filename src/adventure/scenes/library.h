// The library menu and its internet: the chat, the kick-out, the web mail and the opponents' site.
#pragma once

#include "adventure/game_state.h"
#include "adventure/scene_id.h"
#include "console/console.h"

namespace adventure {

SceneId library(GameState& state, console::Console& con);
SceneId internet(GameState& state, console::Console& con);
SceneId internetChat(GameState& state, console::Console& con);
SceneId webMail(GameState& state, console::Console& con);
SceneId rebelSite(GameState& state, console::Console& con);

}  // namespace adventure
