#include "support/winning_game.h"

namespace testing_support {

namespace {

using adventure::SceneId;
using Burst = std::pair<std::string, console::Nanos>;

constexpr const char* kLeft = "\x1b[D";
constexpr console::Nanos kSoon = 1'000'000;
constexpr console::Nanos kAfterTimedPauses = 6'000'000'000;  // past the pauses before a key

std::string funds(int marks) {
    return "Rahavarannot sinulla ovat: " + std::to_string(marks) + " mk!";
}

Burst answer(const char* digits) {
    return Burst{std::string(digits) + "\r", kSoon};
}

}  // namespace

const std::vector<Visit>& winningGame() {
    // A pause's key stays for the next answer, so the player ends pauses with a key that
    // leaves no text there: Left, on an empty answer.
    const Burst key{kLeft, kSoon};
    const Burst keyAfterPauses{kLeft, kAfterTimedPauses};
    static const std::vector<Visit> visits = {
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
    return visits;
}

}  // namespace testing_support
