// Kuopio: the men and their drug, the women, and the stranded dialog.
#pragma once

#include "adventure/game_state.h"
#include "adventure/scene_id.h"
#include "console/console.h"

namespace adventure {

// These scenes share one signature, even where the state goes unused, so that `runScene` picks the
// `run` overload that returns the next scene. The other overload takes scenes that return nothing
// and end the run.
SceneId kuopio(GameState& state, console::Console& con);
SceneId men(GameState& state, console::Console& con);
SceneId menPushAway(GameState& state, console::Console& con);
SceneId kuopioStranded(GameState& state, console::Console& con);
SceneId beatenDeath(GameState& state, console::Console& con);
SceneId women(GameState& state, console::Console& con);
SceneId noWomenDeath(GameState& state, console::Console& con);
SceneId blonde(GameState& state, console::Console& con);
SceneId brunette(GameState& state, console::Console& con);
SceneId redhead(GameState& state, console::Console& con);
SceneId redheadDeath(GameState& state, console::Console& con);

}  // namespace adventure
