// The translated editions on the scripted console: every scene played in each catalogue's
// language keeps the layout of the same scene in Finnish, and the whole winning game in English
// with its timeline.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "i18n/language.h"
#include "support/catalogue_checks.h"
#include "support/game_harness.h"
#include "support/golden.h"
#include "support/winning_game.h"

namespace {

using adventure::SceneId;
using testing_support::Game;

// Sets a language for one test and puts Finnish back after it.
struct InLanguage {
    explicit InLanguage(std::string_view code) { EXPECT_TRUE(i18n::setLanguage(code)); }
    ~InLanguage() { i18n::setLanguage(i18n::kOriginalLanguage); }
};

// Every scene played in each compiled catalogue's language keeps the layout of the same scene
// in Finnish, and shows that language's texts: no screen with words stays the same as the
// Finnish one.
TEST(EveryCatalogue, EverySceneKeepsTheFinnishLayout) {
    ASSERT_FALSE(i18n::compiledCatalogues().empty());
    for (const i18n::CompiledCatalogue& catalogue : i18n::compiledCatalogues()) {
        const std::string language(catalogue.language);
        std::set<SceneId> visited;
        for (const catalogue_checks::Road& road : catalogue_checks::everyScene()) {
            const catalogue_checks::Played fi = catalogue_checks::play(road, "fi");
            const catalogue_checks::Played other = catalogue_checks::play(road, language);
            EXPECT_EQ(catalogue_checks::layoutDifference(fi, other), "")
                << language << ", " << road.name;
            ASSERT_GT(fi.waits.size(), 1u) << road.name;
            visited.insert(other.visited.begin(), other.visited.end());
            for (std::size_t i = 0; i < std::min(fi.waits.size(), other.waits.size()); ++i) {
                std::string text;
                for (const std::string& row : fi.waits[i].rows) text += row.substr(row.find('|'));
                if (text.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos) continue;
                EXPECT_NE(fi.waits[i].rows, other.waits[i].rows)
                    << language << ", " << road.name << ", wait " << i + 1;
            }
        }
        for (int scene = 0; scene < adventure::kSceneCount; ++scene) {
            EXPECT_TRUE(visited.contains(static_cast<SceneId>(scene)))
                << adventure::sceneName(static_cast<SceneId>(scene)) << " is on no road";
        }
    }
}

// The check itself, on screens made by hand: a wrapped line, a moved column, another colour, the
// cursor on another row and another wait are each found, and named with both screens.
TEST(EveryCatalogue, TheLayoutCheckFindsEachDifference) {
    using catalogue_checks::Played;
    using catalogue_checks::Wait;
    const Wait town{"wait for a key",
                    {"e  |Rahavarannot sinulla ovat: 12050 mk!", "4  |▀▀▀▀▀▀▀▀",
                     "f  |5 = Kuopio       (bussilippu -20mk)"},
                    4};
    const Played finnish{{town}, {}};
    struct Case {
        const char* what;
        Wait translated;
        const char* found;
    };
    const Case cases[] = {
        {"the same layout",
         {"wait for a key",
          {"e  |Your cash reserves: 12050 mk!", "4  |▀▀▀▀▀▀▀▀",
           "f  |5 = Kuopio       (bus ticket)"},
          4},
         ""},
        {"a money line that wrapped",
         {"wait for a key",
          {"e  |Dina pengar: 12050", "e  |mk!", "4  |▀▀▀▀▀▀▀▀", "f  |5 = Kuopio       (buss)"},
          5},
         "row 2: other colours"},
        {"a second column moved",
         {"wait for a key",
          {"e  |Pengar: 12050 mk!", "4  |▀▀▀▀▀▀▀▀", "f  |5 = Kuopio        (buss)"},
          4},
         "row 3: columns, bars or boxes moved"},
        {"a bar shortened",
         {"wait for a key",
          {"e  |Pengar: 12050 mk!", "4  |▀▀▀▀▀▀▀", "f  |5 = Kuopio       (buss)"},
          4},
         "row 2: columns, bars or boxes moved"},
        {"a row used in one language only",
         {"wait for a key",
          {"e  |Pengar: 12050 mk!", "4  |▀▀▀▀▀▀▀▀", "f  |5 = Kuopio       (buss)", "f  |x"},
          4},
         "row 4: in use in one language only"},
        {"the cursor elsewhere",
         {"wait for a key",
          {"e  |Pengar: 12050 mk!", "4  |▀▀▀▀▀▀▀▀", "f  |5 = Kuopio       (buss)"},
          5},
         "the cursor on another row"},
        {"another wait",
         {"wait 1000 ns, ended by time",
          {"e  |Pengar: 12050 mk!", "4  |▀▀▀▀▀▀▀▀", "f  |5 = Kuopio       (buss)"},
          4},
         "the game waits otherwise"},
    };
    for (const Case& c : cases) {
        const std::string difference =
            catalogue_checks::layoutDifference(finnish, Played{{c.translated}, {}});
        if (std::string(c.found).empty()) {
            EXPECT_EQ(difference, "") << c.what;
            continue;
        }
        EXPECT_NE(difference.find(c.found), std::string::npos) << c.what << ":\n" << difference;
        EXPECT_NE(difference.find("Rahavarannot sinulla ovat: 12050 mk!"), std::string::npos)
            << c.what << ": the Finnish screen is shown";
    }
}

}  // namespace

namespace {

// The whole winning game in English, every screen on its way.
TEST(EnglishEdition, TheWholeWinningGame) {
    InLanguage english("en");
    Game game;
    game.state = adventure::GameState{};
    game.platform.setTimeOfDay(testing_support::kWinningTimeOfDay);
    for (const testing_support::Visit& visit : testing_support::winningGame()) {
        for (const auto& [bytes, delay] : visit.keys) game.platform.type(bytes, delay);
        ASSERT_EQ(adventure::sceneName(game.step(visit.scene)), adventure::sceneName(visit.next))
            << "from " << adventure::sceneName(visit.scene);
    }
    EXPECT_EQ(game.state.money, testing_support::kWinningMoney);
    game.type(testing_support::kWinningAnswer);
    EXPECT_TRUE(game.run(SceneId::TownHall).ended);
    EXPECT_TRUE(
        testing_support::timelineMatchesGolden(game.platform, "english_winning_game.timeline"));
}

}  // namespace
