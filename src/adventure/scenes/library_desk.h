// The library desk: the book shelf, the computer, the librarians, and the death by unwashed hands.
#pragma once

#include "adventure/game_state.h"
#include "adventure/scene_id.h"
#include "console/console.h"

namespace adventure {

SceneId bookShelf(GameState& state, console::Console& con);
SceneId libraryComputer(GameState& state, console::Console& con);
SceneId librarians(GameState& state, console::Console& con);
SceneId germDeath(GameState& state, console::Console& con);

}  // namespace adventure
