// The English edition on the scripted console: every scene played in English keeps the layout
// of the same scene in Finnish, and the whole winning game in English with its timeline.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "i18n/language.h"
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

// A way through some scenes: the state it starts with, where, the keys typed (one burst at
// each wait) and the time of day (which the game's rolls are seeded from).
struct Road {
    const char* name;
    SceneId first;
    std::vector<std::string> keys;
    std::function<void(adventure::GameState&)> prepare = {};
    console::TimeOfDay time{12, 0, 0, 0};
};

constexpr const char* kKey = "\x1b[D";  // ends a pause and types nothing

// Plays the road in a language, scene by scene, noting each scene it runs.
std::unique_ptr<Game> play(const Road& road, std::string_view language,
                           std::set<SceneId>* visited = nullptr) {
    InLanguage in(language);
    auto game = std::make_unique<Game>();
    game->platform.setTimeOfDay(road.time);
    if (road.prepare) road.prepare(game->state);
    for (const std::string& keys : road.keys) game->type(keys);
    SceneId scene = road.first;
    try {
        for (;;) {
            if (visited) visited->insert(scene);
            scene = game->step(scene);
        }
    } catch (const console::ProgramEnded&) {
    } catch (const console::ScriptExhausted&) {
    }
    return game;
}

// A screen of the timeline as its rows (colours '|' text) and its cursor line.
std::vector<std::string> lines(const std::string& screen) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < screen.size()) {
        const std::size_t end = screen.find('\n', start);
        out.push_back(screen.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string textOf(const std::string& row) {
    return row.substr(row.find('|') + 1);
}

bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// Where text starts after two or more blanks (a menu's second column), and where the bars,
// boxes and frames are: the cells that are neither letters nor blanks nor punctuation.
std::vector<std::size_t> fixedColumns(const std::string& text) {
    std::vector<std::size_t> columns;
    std::size_t column = 0;
    std::size_t blanks = 0;
    for (std::size_t i = 0; i < text.size(); ++column) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        if (text[i] == ' ') {
            ++blanks;
        } else {
            if (blanks >= 2 && column > blanks) columns.push_back(column);
            if (length == 3) columns.push_back(column);  // the block and box characters
            blanks = 0;
        }
        i += length;
    }
    return columns;
}

// Whether the English run waited as the Finnish one at every step and showed each screen with
// the same layout: the same rows in use, in the same colours, the menus' columns and the bars
// and boxes in the same places, the cursor on the same row.
testing::AssertionResult sameLayout(const Game& fi, const Game& en) {
    const auto& a = fi.platform.entries();
    const auto& b = en.platform.entries();
    if (a.size() != b.size()) {
        return testing::AssertionFailure()
               << a.size() << " waits in Finnish, " << b.size() << " in English\n"
               << en.platform.timeline();
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto failure = [&](const std::string& what) {
            return testing::AssertionFailure() << "wait " << i << ": " << what << "\nFinnish:\n"
                                               << a[i].screen << "English:\n"
                                               << b[i].screen;
        };
        if (a[i].wait != b[i].wait) return failure(a[i].wait + " / " + b[i].wait);
        const std::vector<std::string> rowsFi = lines(a[i].screen);
        const std::vector<std::string> rowsEn = lines(b[i].screen);
        if (rowsFi.size() != rowsEn.size()) return failure("a different number of rows");
        for (std::size_t r = 0; r < rowsFi.size(); ++r) {
            const std::string row = "row " + std::to_string(r + 1) + ": ";
            if (rowsFi[r].starts_with("cursor")) {
                const auto cursorRow = [](const std::string& s) {
                    return s.substr(0, s.find(','));
                };
                if (cursorRow(rowsFi[r]) != cursorRow(rowsEn[r]))
                    return failure("the cursor's row");
                continue;
            }
            const std::string fiText = textOf(rowsFi[r]);
            const std::string enText = textOf(rowsEn[r]);
            if (blank(fiText) != blank(enText)) return failure(row + "blank in one language only");
            if (rowsFi[r].substr(0, rowsFi[r].find('|')) !=
                rowsEn[r].substr(0, rowsEn[r].find('|')))
                return failure(row + "other colours");
            if (fixedColumns(fiText) != fixedColumns(enText))
                return failure(row + "columns, bars or boxes moved");
        }
    }
    return testing::AssertionSuccess();
}

void prepareMoney(adventure::GameState& s, float money) {
    s.money = money;
}

// Every scene of the game, each on at least one road, with the variants that change a screen.
std::vector<Road> everyScene() {
    const std::string k = kKey;
    std::vector<Road> roads = {
        {"opening", SceneId::NameEntry, {"Pekka\r", "9\r", "2\r", k, "3\r"}},
        {"town and quit", SceneId::TitleMenu, {"1\r", "9\r", "8\r"}},
        {"bank, kiosk, toilet, germs",
         SceneId::TownHub,
         {"4\r", "3\r", "1\r", "2\r", "9\r", "4\r", "2\r", "1\r", k, "1\r", "2\r", k, k,
          "9\r", "3\r", "3\r", "1\r", k,     "3\r", "9\r", "2\r", k, "2\r", "2\r", k}},
        {"library",
         SceneId::TownHub,
         {"1\r", "9\r", "2\r", "9\r", "1\r", k,     "2\r", "2\r", "3\r", "9\r", "1\r", k,
          "3\r", "2\r", "4\r", "9\r", "2\r", k,     "4\r", "3\r", k,     "4\r", "4\r", "Moi\r",
          k,     "1\r", "9\r", "1\r", "9\r", "1\r", k,     "1\r", "2\r", "2\r", "9\r", "2\r",
          "2\r", "1\r", k,     "4\r", k,     "2\r", "1\r", k,     "2\r", "1\r", k,     "4\r",
          k,     k,     "4\r", k,     "3\r", k,     "1\r", "4\r", "1\r", k}},
        {"Kuopio broke",
         SceneId::Kuopio,
         {"9\r", "1\r", "9\r", k, "2\r", "1\r", k, "2\r", "2\r", k, "3\r", "3\r", "2\r", "3\r",
          "1\r"},
         [](adventure::GameState& s) { prepareMoney(s, 30); }},
        {"Kuopio beaten to death",
         SceneId::Kuopio,
         {"1\r", "1\r", k, "1\r", "1\r", k, "1\r", "1\r", k, k},
         [](adventure::GameState& s) { prepareMoney(s, 30); }},
        {"Kuopio rich",
         SceneId::Kuopio,
         {"1\r", "1\r", "1\r", k, "2\r", "3\r", k, "2\r", "3\r", k, "2\r", "3\r", k, "2\r", "3\r",
          k},
         [](adventure::GameState& s) { prepareMoney(s, 5000); }},
        {"no women", SceneId::Kuopio, {"2\r", "4\r", k}},
        {"arriving broke in Kuopio",
         SceneId::Kuopio,
         {"1\r"},
         [](adventure::GameState& s) { prepareMoney(s, 0); }},
        {"Varkaus",
         SceneId::Varkaus,
         {"9\r", "1\r", "9\r", "2\r", "1\r", "1\r", k, "1\r", k, "2\r", k, k, "3\r", "8\r"},
         [](adventure::GameState& s) {
             prepareMoney(s, 1000);
             s.drugHeld = 1;
         }},
        {"arriving broke in Varkaus",
         SceneId::Varkaus,
         {"8\r"},
         [](adventure::GameState& s) { prepareMoney(s, 0); }},
        {"stranded in Varkaus",
         SceneId::Varkaus,
         {"3\r", "9\r", "2\r", "3\r", "1\r"},
         [](adventure::GameState& s) { prepareMoney(s, 10); }},
        {"the hippie's death",
         SceneId::Varkaus,
         {"1\r", k},
         [](adventure::GameState& s) { s.handsUnwashed = 1; }},
        {"the loot", SceneId::RobberyLoot, {k, "8\r"}},
        {"the knockout", SceneId::KnockoutDeath, {k}},
        {"the arrest",
         SceneId::BankRobbery,
         {k},
         [](adventure::GameState& s) { s.bankRobbed = 1; }},
        {"town hall", SceneId::TownHub, {"7\r", "9\r", "1\r", k, "7\r", "2\r", k}},
        {"victory",
         SceneId::TownHall,
         {"1\r"},
         [](adventure::GameState& s) { prepareMoney(s, 10000); }},
    };
    // The rolled lines: the librarians' answers and the web mail's addresses, at several times.
    for (int second = 0; second < 12; ++second) {
        roads.push_back({"rolled lines",
                         SceneId::Library,
                         {"4\r", "4\r", "Moi\r", k, "1\r", "4\r", k, "5\r", "5\r", "8\r"},
                         {},
                         console::TimeOfDay{10, 7, second, second * 7}});
    }
    return roads;
}

TEST(EnglishEdition, EverySceneKeepsTheFinnishLayout) {
    std::set<SceneId> visited;
    for (const Road& road : everyScene()) {
        const auto fi = play(road, "fi");
        const auto en = play(road, "en", &visited);
        EXPECT_TRUE(sameLayout(*fi, *en)) << road.name;
        ASSERT_GT(fi->platform.entries().size(), 1u) << road.name;
        // The English screens are English: none with words the same as the Finnish one.
        for (std::size_t i = 0; i < fi->platform.entries().size(); ++i) {
            const std::string& screen = fi->platform.entries()[i].screen;
            const std::string rows = screen.substr(0, screen.rfind("cursor"));
            if (rows.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos) continue;
            EXPECT_NE(screen, en->platform.entries()[i].screen) << road.name << ", wait " << i;
        }
    }
    for (int scene = 0; scene < adventure::kSceneCount; ++scene) {
        EXPECT_TRUE(visited.contains(static_cast<SceneId>(scene)))
            << adventure::sceneName(static_cast<SceneId>(scene)) << " is on no road";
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
