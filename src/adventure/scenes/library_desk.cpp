#include "adventure/scenes/library_desk.h"

#include "adventure/screen_elements.h"

using console::operator""_cp;

namespace adventure {

SceneId bookShelf(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId libraryComputer(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId librarians(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId germDeath(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

}  // namespace adventure
