// Plays the game on the scripted console: scripted keys in, the screen model and the exit
// status out.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "adventure/game_state.h"
#include "adventure/scene_loop.h"
#include "console/console.h"
#include "support/scripted_platform.h"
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

// An answer typed at a scene and the scene that the answer names.
struct AnswerCase {
    adventure::SceneId scene;
    std::string keys;
    adventure::SceneId next;
};

// Plays each case on a new game, set up by `prepare` first: the keys typed, the scene run once;
// checks the scene it names.
inline void expectEachAnswerLeadsTo(const std::vector<AnswerCase>& cases,
                                    const std::function<void(Game&)>& prepare = {}) {
    for (const AnswerCase& c : cases) {
        Game game;
        if (prepare) prepare(game);
        game.type(c.keys);
        EXPECT_EQ(adventure::sceneName(game.step(c.scene)), adventure::sceneName(c.next))
            << "at " << adventure::sceneName(c.scene) << ", " << testing::PrintToString(c.keys);
    }
}

}  // namespace testing_support
