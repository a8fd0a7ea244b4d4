#include "adventure/scene_loop.h"

#include "adventure/scenes/opening.h"
#include "adventure/scenes/town_hall.h"
#include "adventure/scenes/town_hub.h"

namespace adventure {

namespace {

// The places of the town menu that are not built yet lead straight back to the town menu.
// TODO(library, kiosk, toilet, bank, Kuopio, Varkaus): replace with the real scenes.
SceneId notBuiltYet(GameState&, console::Console&) { return SceneId::TownHub; }

}  // namespace

SceneId runScene(SceneId scene, GameState& state, console::Console& con) {
    switch (scene) {
        case SceneId::NameEntry: return nameEntry(state, con);
        case SceneId::TitleMenu: return titleMenu(state, con);
        case SceneId::Story: return story(state, con);
        case SceneId::Credits: credits(con);
        case SceneId::TownHub: return townHub(state, con);
        case SceneId::TownHall: return townHall(state, con);
        case SceneId::TaxDeath: return taxDeath(state, con);
        case SceneId::Shortfall: return shortfall(state, con);
        case SceneId::Victory: victory(con);
        default: return notBuiltYet(state, con);
    }
}

void runGame(console::Console& con, GameState& state, SceneId first) {
    SceneId scene = first;
    for (;;) scene = runScene(scene, state, con);
}

}  // namespace adventure
