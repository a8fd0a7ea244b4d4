#include "adventure/scenes/library.h"

#include "adventure/screen_elements.h"

using console::operator""_cp;

namespace adventure {

SceneId library(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId internet(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId internetChat(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId webMail(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId rebelSite(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

}  // namespace adventure
