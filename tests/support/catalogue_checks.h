// The checks of a catalogue's translations that need no test library, for the tests and for
// catalogue_check (make po-check): each translation against the layout of its Finnish text,
// and every scene of the game played in a language beside the same scene in Finnish, on the
// console's screen model. Each check answers in words, one message for each fault it finds.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "adventure/game_state.h"
#include "adventure/scene_id.h"
#include "console/platform.h"

namespace catalogue_checks {

// What breaks the layout of the Finnish text in a translation (both in UTF-8, as a catalogue
// holds them), one message a rule; none when the translation keeps it. A row is 80 columns: a
// translation ends by column 79 where the Finnish ends within its row, by column 80 where the
// Finnish fills it; it keeps the Finnish text's blanks at either end, its "N = ", the columns
// where a text starts after two or more blanks (a menu's second column) and its ■, is one line
// and has only characters of code page 437. A placeholder counts as the widest text it stands
// for ({mk} a five-digit amount, {name} a name of five letters).
std::vector<std::string> layoutProblems(std::string_view finnish, std::string_view translation);

// A way through some scenes: the state it starts with, where, the keys typed (one burst at
// each wait) and the time of day (which the game's rolls are seeded from).
struct Road {
    const char* name;
    adventure::SceneId first;
    std::vector<std::string> keys;
    std::function<void(adventure::GameState&)> prepare = {};
    console::TimeOfDay time{12, 0, 0, 0};
};

// Every scene of the game, each on at least one road, with the variants that change a screen
// and the widest amounts on the money lines.
std::vector<Road> everyScene();

// What the player saw at one wait of the game, as far as the layout goes.
struct Wait {
    std::string wait;               // the deadline and what ended it
    std::vector<std::string> rows;  // each row in use: its colours, '|', its text (UTF-8)
    int cursorRow = 0;
};

struct Played {
    std::vector<Wait> waits;
    std::set<adventure::SceneId> visited;
};

// Plays a road in a language (whose catalogue is compiled in) and puts Finnish back after it.
Played play(const Road& road, std::string_view language);

// How the other run's screens differ in layout from the Finnish run's: the first wait where the
// rows in use, their colours, the columns of the menus, bars and boxes, the cursor's row or
// the wait itself differ, with both screens; empty when the layout is the same throughout.
std::string layoutDifference(const Played& finnish, const Played& other);

// Every road played in the language beside the Finnish: one message for each road whose layout
// differs, naming the road.
std::vector<std::string> sceneLayoutProblems(std::string_view language);

}  // namespace catalogue_checks
