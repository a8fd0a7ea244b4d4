#include "adventure/scene_loop.h"

#include <cstdlib>

#include "adventure/scenes/kiosk_toilet_bank.h"
#include "adventure/scenes/kuopio.h"
#include "adventure/scenes/library.h"
#include "adventure/scenes/library_desk.h"
#include "adventure/scenes/opening.h"
#include "adventure/scenes/town_hall.h"
#include "adventure/scenes/town_hub.h"
#include "adventure/scenes/varkaus.h"

namespace adventure {

namespace {

// A scene that goes on to another scene.
SceneId run(SceneId (*scene)(GameState&, console::Console&), GameState& state,
            console::Console& con) {
    return scene(state, con);
}

// A scene that ends the run.
SceneId run(void (*scene)(console::Console&), GameState&, console::Console& con) {
    scene(con);
    std::abort();  // not reached: such a scene does not return
}

}  // namespace

SceneId runScene(SceneId scene, GameState& state, console::Console& con) {
    // A direct call for each registered scene: in the browser, where every call that may wait
    // is instrumented, these make a smaller program than a table of functions would.
    switch (scene) {
#define STREETFOX_SCENE_CASE(id, function) \
    case SceneId::id:                      \
        return run(&function, state, con);
        STREETFOX_SCENES(STREETFOX_SCENE_CASE)
#undef STREETFOX_SCENE_CASE
    }
    std::abort();  // not reached: every scene is registered
}

void runGame(console::Console& con, GameState& state, SceneId first) {
    SceneId scene = first;
    for (;;) scene = runScene(scene, state, con);
}

}  // namespace adventure
