// The scene loop: runs the current scene, then the scene it names, until a scene ends the run.
#pragma once

#include "adventure/game_state.h"
#include "adventure/scene_id.h"
#include "console/console.h"

namespace adventure {

// Runs one scene from its first step and returns the scene that comes next.
SceneId runScene(SceneId scene, GameState& state, console::Console& con);

// Runs the game from `first` until a scene ends the program.
[[noreturn]] void runGame(console::Console& con, GameState& state,
                          SceneId first = SceneId::NameEntry);

}  // namespace adventure
