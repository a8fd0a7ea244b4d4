// A whole winning game on the scripted console, scene by scene: every way to money the game
// has, the money line wherever the game shows it, and the victory at the end.
#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "support/screen_text.h"

namespace {

using adventure::SceneId;
using testing_support::Game;

// One scene of the game: the keys typed in it, the scene it leads to, and the first row of its
// screen where that shows the money ("" where it is not checked).
struct Visit {
    SceneId scene;
    std::vector<std::pair<std::string, console::Nanos>> keys;  // bursts, each with its delay
    SceneId next;
    std::string firstRow;
};

std::string screenText(const Game& game) {
    std::string out;
    for (const std::string& row : testing_support::textRows(game.screen())) out += row + "\n";
    return out;
}

constexpr const char* kLeft = "\x1b[D";
constexpr console::Nanos kSoon = 1'000'000;
constexpr console::Nanos kAfterTimedPauses = 6'000'000'000;  // past the pauses before a key

std::string funds(int marks) {
    return "Rahavarannot sinulla ovat: " + std::to_string(marks) + " mk!";
}

TEST(WholeGame, FromTheNameToTheVictoryWith11970Marks) {
    // A pause's key stays for the next answer, so the player ends pauses with a key that
    // leaves no text there: Left, on an empty answer.
    const std::pair<std::string, console::Nanos> key{kLeft, kSoon};
    const auto answer = [](const char* digits) {
        return std::pair<std::string, console::Nanos>{std::string(digits) + "\r", kSoon};
    };
    const std::pair<std::string, console::Nanos> keyAfterPauses{kLeft, kAfterTimedPauses};
    const Visit visits[] = {
        {SceneId::NameEntry,
         {{"Pekka\r", kSoon}},
         SceneId::TitleMenu,
         "Kerropas nimesi (ihan etunimi riittää..) :Pekka"},
        {SceneId::TitleMenu, {answer("1")}, SceneId::TownHub, ""},
        {SceneId::TownHub, {answer("4")}, SceneId::BankMachine, funds(50)},
        {SceneId::BankMachine, {answer("2")}, SceneId::BankMachine, "Mania sulla on jopa 50 mk!!!"},
        {SceneId::BankMachine, {answer("4")}, SceneId::TownHub, "Mania sulla on jopa 250 mk!!!"},
        {SceneId::TownHub, {answer("1")}, SceneId::Library, funds(250)},
        {SceneId::Library, {answer("1")}, SceneId::Internet, ""},
        {SceneId::Internet, {answer("4")}, SceneId::WebMail, ""},
        {SceneId::WebMail, {key}, SceneId::Internet, ""},
        {SceneId::Internet, {answer("2")}, SceneId::RebelSite, ""},
        {SceneId::RebelSite, {answer("1"), keyAfterPauses}, SceneId::Internet, ""},
        {SceneId::Internet, {answer("4")}, SceneId::WebMail, ""},
        {SceneId::WebMail, {key, key}, SceneId::Internet, ""},
        {SceneId::Internet, {answer("5")}, SceneId::Library, ""},
        {SceneId::Library, {answer("5")}, SceneId::TownHub, ""},
        {SceneId::TownHub, {answer("5")}, SceneId::Kuopio, funds(5250)},
        {SceneId::Kuopio, {answer("1")}, SceneId::Men, funds(5230)},
        {SceneId::Men, {answer("1")}, SceneId::Kuopio, ""},
        {SceneId::Kuopio, {answer("2")}, SceneId::Women, funds(4830)},
        {SceneId::Women, {answer("3")}, SceneId::Redhead, ""},
        {SceneId::Redhead, {key}, SceneId::Kuopio, ""},
        {SceneId::Kuopio, {answer("2")}, SceneId::Women, funds(5830)},
        {SceneId::Women, {answer("3")}, SceneId::Redhead, ""},
        {SceneId::Redhead, {key}, SceneId::Kuopio, ""},
        {SceneId::Kuopio, {answer("2")}, SceneId::Women, funds(6830)},
        {SceneId::Women, {answer("3")}, SceneId::Redhead, ""},
        {SceneId::Redhead, {key}, SceneId::Kuopio, ""},
        {SceneId::Kuopio, {answer("3")}, SceneId::TownHub, funds(7330)},
        {SceneId::TownHub, {answer("6")}, SceneId::Varkaus, funds(7310)},
        {SceneId::Varkaus, {answer("1")}, SceneId::DrugOffer, funds(7290)},
        {SceneId::DrugOffer, {answer("1")}, SceneId::DrugSold, ""},
        {SceneId::DrugSold, {key}, SceneId::Varkaus, ""},
        {SceneId::Varkaus, {answer("2")}, SceneId::BankRobbery, funds(7990)},
        {SceneId::BankRobbery, {keyAfterPauses}, SceneId::RobberyLoot, ""},
        {SceneId::RobberyLoot, {key}, SceneId::Varkaus, ""},
        {SceneId::Varkaus, {answer("3")}, SceneId::TownHub, funds(11990)},
        {SceneId::TownHub, {answer("7")}, SceneId::TownHall, funds(11970)},
    };
    Game game;
    game.state = adventure::GameState{};
    game.platform.setTimeOfDay({21, 30, 0, 0});
    for (const Visit& visit : visits) {
        for (const auto& [bytes, delay] : visit.keys) game.platform.type(bytes, delay);
        const SceneId next = game.step(visit.scene);
        ASSERT_EQ(adventure::sceneName(next), adventure::sceneName(visit.next))
            << "from " << adventure::sceneName(visit.scene) << "\n"
            << screenText(game);
        if (!visit.firstRow.empty()) {
            EXPECT_EQ(testing_support::textRows(game.screen())[0], visit.firstRow)
                << adventure::sceneName(visit.scene);
        }
    }
    EXPECT_EQ(game.state.money, 11970);
    game.type("1\r");
    const auto end = game.run(SceneId::TownHall);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(testing_support::textRows(game.screen())[9],
              "Pääsit siis pelin läpi. Toivottavasti olet nyt onnellinen.");
}

}  // namespace
