#include "adventure/scenes/kuopio.h"

#include "adventure/screen_elements.h"

using console::operator""_cp;

namespace adventure {

SceneId kuopio(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId men(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId menPushAway(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId kuopioStranded(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId beatenDeath(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId women(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId noWomenDeath(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId blonde(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId brunette(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId redhead(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId redheadDeath(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

}  // namespace adventure
