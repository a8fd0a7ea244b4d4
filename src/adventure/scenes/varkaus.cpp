#include "adventure/scenes/varkaus.h"

#include "adventure/screen_elements.h"

using console::operator""_cp;

namespace adventure {

SceneId varkaus(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId hippieWants(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId hippieDeath(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId drugOffer(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId drugSold(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId varkausStranded(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId bankRobbery(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId robberyLoot(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId knockoutDeath(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId arrestDeath(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

}  // namespace adventure
