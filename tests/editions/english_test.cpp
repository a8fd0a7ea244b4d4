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
    EXPECT_TIMELINE(game, R"(
# 0.000000 s
7  |Tell me your name (first name will do..) :
cursor 1,43 underline
== wait for a key, ended by key "Pekka\r"
# 0.001000 s
7  |Tell me your name (first name will do..) :Pekka
7  |Thanks...
cursor hidden
== pause 18 ticks, ended by time
# 0.988657 s
7  |Tell me your name (first name will do..) :Pekka
7  |Thanks...
cursor 3,1 underline
== wait 200 ms, ended by time
# 1.188657 s
   |
   |
   |
   |
e  |                             █████████████
ef |                             █ STREETFOX █
^  |                             e f         e
e  |                             █████████████
e  |────────────────────────────────────────────────────────────────────────────────
f  |                     (c) Kuikkalabs, Leppävirta 2002
e  |────────────────────────────────────────────────────────────────────────────────
   |
a  |Welcome to Streetfox, Pekka!
   |
7  |Press the number of your choice and enter:
   |
8  |1 = Play
   |
4  |2 = The story
   |
4  |3 = Quit
   |
b  |?
cursor 22,2 underline
== wait for a key, ended by key "1\r"
# 1.189657 s
e  |Cash in your pocket: 50 mk!
4  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Looks like it's time to collect some cash! Where do you start?
f  |1 = Library
f  |2 = R-kiosk
f  |3 = Toilet
f  |4 = Bank
f  |5 = Kuopio       (bus ticket -20mk)
f  |6 = Varkaus      (bus ticket -20mk)
f  |7 = Town hall! Evil Kurko's HQ.
6  |8 = Quit the game
4  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 13,2 underline
== wait for a key, ended by key "4\r"
# 1.190657 s
e  |You're loaded with 50 mk!!!
6  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |You hit the cash machine. You shove your card in and drum in your PIN code
f  |Your balance: 200
f  |1 = Take out 100 mk
f  |2 = Take out 200 mk
f  |3 = Take out 300 mk
f  |4 = Leave
6  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |-
cursor 10,2 underline
== wait for a key, ended by key "2\r"
# 1.191657 s
e  |You're loaded with 50 mk!!!
6  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |You hit the cash machine. You shove your card in and drum in your PIN code
f  |Your balance: 200
f  |1 = Take out 100 mk
f  |2 = Take out 200 mk
f  |3 = Take out 300 mk
f  |4 = Leave
6  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |-2
f  |The machine spits out two hundos.
cursor hidden
== pause 18 ticks, ended by time
# 2.142091 s
e  |You're loaded with 250 mk!!!
6  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |You hit the cash machine. You shove your card in and drum in your PIN code
f  |Your balance: 0
f  |1 = Take out 100 mk
f  |2 = Take out 200 mk
f  |3 = Take out 300 mk
f  |4 = Leave
6  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |-
cursor 10,2 underline
== wait for a key, ended by key "4\r"
# 2.143091 s
e  |Cash in your pocket: 250 mk!
4  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Looks like it's time to collect some cash! Where do you start?
f  |1 = Library
f  |2 = R-kiosk
f  |3 = Toilet
f  |4 = Bank
f  |5 = Kuopio       (bus ticket -20mk)
f  |6 = Varkaus      (bus ticket -20mk)
f  |7 = Town hall! Evil Kurko's HQ.
6  |8 = Quit the game
4  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 13,2 underline
== wait for a key, ended by key "1\r"
# 2.144091 s
5  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Here we are at the library.
f  |1 = To the internet
f  |2 = Borrow a book
f  |3 = To the computer
f  |4 = Chat with the library ladies
f  |5 = Back to start...
5  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
# 2.145091 s
7  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |A couple of moped kids were surfing already, but you shot them.
f  |Right then, let's have those sites:
f  |1 = http://www.leppis-tv.example/
f  |2 = http://state.example/government.men/operations/~evil_kurko/index.htm
f  |3 = http://www.naughty-girls.example/
f  |4 = http://www.netmail.example/
f  |5 = Back..
7  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "4\r"
# 2.146091 s
f  |You get yourself an e-mail address! Your new address is:
f  |Pekka@netmail.example
cursor hidden
== wait for a key, ended by key "\e[D"
# 2.147091 s
7  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |A couple of moped kids were surfing already, but you shot them.
f  |Right then, let's have those sites:
f  |1 = http://www.leppis-tv.example/
f  |2 = http://state.example/government.men/operations/~evil_kurko/index.htm
f  |3 = http://www.naughty-girls.example/
f  |4 = http://www.netmail.example/
f  |5 = Back..
7  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "2\r"
# 2.148091 s
c  |Welcome to the home page of the Evil Kurko Opposition Society!
c  |Want ten grand by e-mail?
c  |If you want it, click this one:  ■
   |
   |
c  |Do you click?
c  |1 = Click click
c  |2 = Nah..
c  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
# 2.149091 s
c  |Welcome to the home page of the Evil Kurko Opposition Society!
c  |Want ten grand by e-mail?
c  |If you want it, click this one:  ■
   |
   |
c  |Do you click?
c  |1 = Click click
c  |2 = Nah..
c  |?1
cursor hidden
== pause 36 ticks, ended by time
# 4.119405 s
cursor hidden
== pause 36 ticks, ended by time
# 6.096720 s
c  |Ten grand has been sent to your registered e-mail address!
cursor hidden
== wait for a key, ended by key "\e[D"
# 8.149091 s
7  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |A couple of moped kids were surfing already, but you shot them.
f  |Right then, let's have those sites:
f  |1 = http://www.leppis-tv.example/
f  |2 = http://state.example/government.men/operations/~evil_kurko/index.htm
f  |3 = http://www.naughty-girls.example/
f  |4 = http://www.netmail.example/
f  |5 = Back..
7  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "4\r"
# 8.150091 s
f  |You've got mail!
f  |Press a button to read your mail.
cursor hidden
== wait for a key, ended by key "\e[D"
# 8.151091 s
*4 |*50% OF THE MESSAGE'S ATTACHMENT HAS GONE MISSING*
e  |****************************************************************************
e  |Here you go, the ten grand we promised.
e  |There have been a few problems with sending money electronically before,
e  |but let's hope you got the whole message with all its attachments.
   |
e  |Lots of love: EvilKurkoHaters
e  |****************************************************************************
   |
f  |Huh, guess that means you only got 5000 mk.
f  |Oh well, money is money!
cursor hidden
== wait for a key, ended by key "\e[D"
# 8.152091 s
7  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |A couple of moped kids were surfing already, but you shot them.
f  |Right then, let's have those sites:
f  |1 = http://www.leppis-tv.example/
f  |2 = http://state.example/government.men/operations/~evil_kurko/index.htm
f  |3 = http://www.naughty-girls.example/
f  |4 = http://www.netmail.example/
f  |5 = Back..
7  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "5\r"
# 8.153091 s
5  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Here we are at the library.
f  |1 = To the internet
f  |2 = Borrow a book
f  |3 = To the computer
f  |4 = Chat with the library ladies
f  |5 = Back to start...
5  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 9,2 underline
== wait for a key, ended by key "5\r"
# 8.154091 s
e  |Cash in your pocket: 5250 mk!
4  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Looks like it's time to collect some cash! Where do you start?
f  |1 = Library
f  |2 = R-kiosk
f  |3 = Toilet
f  |4 = Bank
f  |5 = Kuopio       (bus ticket -20mk)
f  |6 = Varkaus      (bus ticket -20mk)
f  |7 = Town hall! Evil Kurko's HQ.
6  |8 = Quit the game
4  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 13,2 underline
== wait for a key, ended by key "5\r"
# 8.155091 s
e  |Cash in your pocket: 5230 mk!
9  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Here we are in Kuopio. You see two men in black suits.
f  |1 = Talk to the men
f  |2 = Find a woman
f  |3 = Back to start   (bus ticket -20 mk)
9  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 8,2 underline
== wait for a key, ended by key "1\r"
# 8.156091 s
f  |You go and talk to the men, and they pop the question:
f  |-Wanna buy a grand's worth of lsd for 400 mk?
   |
f  |1 = Wanna
f  |2 = Don't wanna
f  |?
cursor 6,2 underline
== wait for a key, ended by key "1\r"
# 8.157091 s
e  |Cash in your pocket: 4830 mk!
9  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Here we are in Kuopio. You see two men in black suits.
f  |1 = Talk to the men
f  |2 = Find a woman
f  |3 = Back to start   (bus ticket -20 mk)
9  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 8,2 underline
== wait for a key, ended by key "2\r"
# 8.158091 s
f  |You look for some hot babes, and sure enough you find a few.
f  |1 = Blonde
f  |2 = Brunette
f  |3 = Redhead
f  |4 = Eww! Girls!
f  |?
cursor 6,2 underline
== wait for a key, ended by key "3\r"
# 8.159091 s
f  |The redhead wants to get rid of you fast and gives you 1000 mk!
cursor hidden
== wait for a key, ended by key "\e[D"
# 8.160091 s
e  |Cash in your pocket: 5830 mk!
9  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Here we are in Kuopio. You see two men in black suits.
f  |1 = Talk to the men
f  |2 = Find a woman
f  |3 = Back to start   (bus ticket -20 mk)
9  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 8,2 underline
== wait for a key, ended by key "2\r"
# 8.161091 s
f  |You look for some hot babes, and sure enough you find a few.
f  |1 = Blonde
f  |2 = Brunette
f  |3 = Redhead
f  |4 = Eww! Girls!
f  |?
cursor 6,2 underline
== wait for a key, ended by key "3\r"
# 8.162091 s
f  |The redhead doesn't get it, and gives you another 1000 mk!
cursor hidden
== wait for a key, ended by key "\e[D"
# 8.163091 s
e  |Cash in your pocket: 6830 mk!
9  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Here we are in Kuopio. You see two men in black suits.
f  |1 = Talk to the men
f  |2 = Find a woman
f  |3 = Back to start   (bus ticket -20 mk)
9  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 8,2 underline
== wait for a key, ended by key "2\r"
# 8.164091 s
f  |You look for some hot babes, and sure enough you find a few.
f  |1 = Blonde
f  |2 = Brunette
f  |3 = Redhead
f  |4 = Eww! Girls!
f  |?
cursor 6,2 underline
== wait for a key, ended by key "3\r"
# 8.165091 s
f  |The redhead is running out of cash, but she gives you 500 mk more!
cursor hidden
== wait for a key, ended by key "\e[D"
# 8.166091 s
e  |Cash in your pocket: 7330 mk!
9  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Here we are in Kuopio. You see two men in black suits.
f  |1 = Talk to the men
f  |2 = Find a woman
f  |3 = Back to start   (bus ticket -20 mk)
9  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 8,2 underline
== wait for a key, ended by key "3\r"
# 8.167091 s
e  |Cash in your pocket: 7310 mk!
4  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Looks like it's time to collect some cash! Where do you start?
f  |1 = Library
f  |2 = R-kiosk
f  |3 = Toilet
f  |4 = Bank
f  |5 = Kuopio       (bus ticket -20mk)
f  |6 = Varkaus      (bus ticket -20mk)
f  |7 = Town hall! Evil Kurko's HQ.
6  |8 = Quit the game
4  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 13,2 underline
== wait for a key, ended by key "6\r"
# 8.168091 s
e  |Cash in your pocket: 7290 mk!
d  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Here we are in Varkaus. There are people pretty much everywhere.
f  |But what catches your eye the most is some hippie.
f  |1 = Talk to the hippie
f  |2 = Rob the bank         (50% chance of success!)
f  |3 = Back to start        (bus ticket -20mk)
d  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 9,2 underline
== wait for a key, ended by key "1\r"
# 8.169091 s
f  |The hippie is paranoid and looks like he wants some stuff.
f  |Sell the hippie some LSD?
f  |1 = Yeah
f  |2 = Nope
f  |?
cursor 5,2 underline
== wait for a key, ended by key "1\r"
# 8.170091 s
f  |The hippie is stoked, but the hippie can't pay more than 700 mk
f  |You take the money and let the hippie go.
cursor hidden
== wait for a key, ended by key "\e[D"
# 8.171091 s
e  |Cash in your pocket: 7990 mk!
d  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Here we are in Varkaus. There are people pretty much everywhere.
f  |But what catches your eye the most is some hippie.
f  |1 = Talk to the hippie
f  |2 = Rob the bank         (50% chance of success!)
f  |3 = Back to start        (bus ticket -20mk)
d  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 9,2 underline
== wait for a key, ended by key "2\r"
# 8.172091 s
f  |You take off your tights and pull them over your head.
cursor hidden
== pause 18 ticks, ended by time
# 9.117617 s
f  |You take off your tights and pull them over your head.
f  |You snap a branch off the nearest spruce and stuff it in your pocket.
cursor hidden
== pause 18 ticks, ended by time
# 10.106274 s
f  |You take off your tights and pull them over your head.
f  |You snap a branch off the nearest spruce and stuff it in your pocket.
f  |You're ready for the bank-robbery!
cursor hidden
== wait for a key, ended by key "\e[D"
# 14.172091 s
f  |The lovely bank girls are terrified and nicely shovel the money into a bag.
f  |You got a whopping 4000 mk!!!
cursor hidden
== wait for a key, ended by key "\e[D"
# 14.173091 s
e  |Cash in your pocket: 11990 mk!
d  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Here we are in Varkaus. There are people pretty much everywhere.
f  |But what catches your eye the most is some hippie.
f  |1 = Talk to the hippie
f  |2 = Rob the bank         (50% chance of success!)
f  |3 = Back to start        (bus ticket -20mk)
d  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 9,2 underline
== wait for a key, ended by key "3\r"
# 14.174091 s
e  |Cash in your pocket: 11970 mk!
4  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |Looks like it's time to collect some cash! Where do you start?
f  |1 = Library
f  |2 = R-kiosk
f  |3 = Toilet
f  |4 = Bank
f  |5 = Kuopio       (bus ticket -20mk)
f  |6 = Varkaus      (bus ticket -20mk)
f  |7 = Town hall! Evil Kurko's HQ.
6  |8 = Quit the game
4  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 13,2 underline
== wait for a key, ended by key "7\r"
# 14.175091 s
f  |The town hall. This nest of bureaucracy asks you to fill in one form
f  |before you get to chat with Evil Kurko.
   |
8  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
f  |The Form:
f  |What is this regarding?
f  |1 = A donation in the hope the leader leaves
f  |2 = A tax proposal
8  |▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
f  |?
cursor 10,2 underline
== wait for a key, ended by key "1\r"
# 14.176091 s
f/4|Yay! You've got enough cash to get Evil Kurko out of Lepis!!!
f/4|Once Evil Kurko is outside the borders of Leppävirta, the Finns shoot him
f/4|with a shotgun. At the moment of that very shot, order returns to Leppävirta
f/4|and the Commies are hanged at the stake :)
f/4|But Leppävirta won't give up its independence.
f/4|Aarne Holm is elected the new leader, and he makes Leppävirta an industrial
f/4|nation and gets its economy booming! Leppävirta is now the richest country in
f/4|the world!!! All thanks to you and Aarne Holm.
/4 |
f/4|So you beat the game. Hope you're happy now.
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
/4 |
cursor 11,1 block
== the program ends with status 0)");
}

}  // namespace
