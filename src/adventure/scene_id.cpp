/*
 * Names a scene by indexing a compile-time table expanded from the same registry, in the same
 * order, as the enum.
 */
#include "adventure/scene_id.h"

#include <array>

namespace adventure {

std::string_view sceneName(SceneId scene) {
#define STREETFOX_SCENE_NAME(id, function) #id,
    static constexpr std::array<std::string_view, kSceneCount> kNames = {
        STREETFOX_SCENES(STREETFOX_SCENE_NAME)};
#undef STREETFOX_SCENE_NAME
    return kNames[static_cast<std::size_t>(scene)];
}

}  // namespace adventure
