#include "adventure/scenes/kiosk_toilet_bank.h"

#include "adventure/screen_elements.h"

using console::operator""_cp;

namespace adventure {

SceneId kiosk(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId tamagotchiBuy(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId sellerChat(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId toilet(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId washHands(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId skipWash(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

SceneId bankMachine(GameState&, console::Console&) { return SceneId::TownHub; }  // TODO: not built yet

}  // namespace adventure
