// Plays the game on the scripted console: scripted keys in, the screen model and the exit
// status out.
#pragma once

#include <optional>
#include <string>

#include "adventure/game_state.h"
#include "adventure/scene_loop.h"
#include "console/console.h"
#include "console/scripted_platform.h"
#include "support/timeline.h"

namespace testing_support {

// How a run of the game stopped.
struct RunEnd {
    bool ended = false;  // the program ended (otherwise it waits for a key the script lacks)
    int status = -1;
};

struct Game {
    RecordingPlatform platform;
    console::Console con{platform};
    adventure::GameState state;

    // Starts as a new game would at the given scene, with the money that the name question
    // gives.
    Game() {
        platform.watch(con.screen());
        state.money = 50;
        state.bankBalance = 200;
        state.playerName = "Pekka";
    }

    // Keys typed when the game next waits: each call is one burst of input.
    Game& type(const std::string& bytes) {
        platform.type(bytes);
        return *this;
    }

    // Runs from `first` until the program ends or waits for input the script does not have.
    RunEnd run(adventure::SceneId first) {
        try {
            adventure::runGame(con, state, first);
        } catch (const console::ProgramEnded& end) {
            return RunEnd{true, end.status};
        } catch (const console::ScriptExhausted&) {
        }
        return RunEnd{};
    }

    // Runs one scene from its first step and returns the scene it names.
    adventure::SceneId step(adventure::SceneId scene) {
        return adventure::runScene(scene, state, con);
    }

    const console::Screen& screen() const { return con.screen(); }
};

}  // namespace testing_support
