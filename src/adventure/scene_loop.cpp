#include "adventure/scene_loop.h"

#include <array>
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

using SceneFunction = SceneId (*)(GameState&, console::Console&);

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

// The function of every scene, in the order of their ids.
#define STREETFOX_SCENE_FUNCTION(id, function) \
    [](GameState& state, console::Console& con) { return run(&function, state, con); },
constexpr std::array<SceneFunction, kSceneCount> kScenes = {
    STREETFOX_SCENES(STREETFOX_SCENE_FUNCTION)};
#undef STREETFOX_SCENE_FUNCTION

}  // namespace

SceneId runScene(SceneId scene, GameState& state, console::Console& con) {
    return kScenes[static_cast<std::size_t>(scene)](state, con);
}

void runGame(console::Console& con, GameState& state, SceneId first) {
    SceneId scene = first;
    for (;;) scene = runScene(scene, state, con);
}

}  // namespace adventure
