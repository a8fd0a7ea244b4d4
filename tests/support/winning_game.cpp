/*
 * Holds one complete route through the game as a fixed table. Each entry names a scene, the key
 * bursts sent in it with their delays, the scene that follows, a text and the waits expected as
 * timeline lines. The entries form a chain: the following scene of one is the scene of the next,
 * from the name entry to the town hall. Balances carry over as well, so a change to one step
 * usually means changing the amounts in all later ones.
 */
#include "support/winning_game.h"

namespace testing_support {

namespace {

using adventure::SceneId;
using Burst = std::pair<std::string, console::Nanos>;

// The escape sequence a terminal sends for the Left arrow; the expected waits below spell it \e[D.
constexpr const char* kLeft = "\x1b[D";
// Delays are in nanoseconds, so this is one millisecond.
constexpr console::Nanos kSoon = 1'000'000;
// Six seconds. It has to outlast the longest row of timed pauses before a key, the two of 36 ticks
// in RebelSite, so that those pauses end by time and the key meets the wait after them.
constexpr console::Nanos kAfterTimedPauses = 6'000'000'000;  // past the pauses before a key

// The balance line as the game words it: funds(5250) gives "Rahavarannot sinulla ovat: 5250 mk!".
// The bank machine words its balance differently, so its entries spell the text out.
std::string funds(int marks) {
    return "Rahavarannot sinulla ovat: " + std::to_string(marks) + " mk!";
}

// Digits and Enter go in one burst, so together they end a single wait, recorded as key "1\r" for
// answer("1").
Burst answer(const char* digits) {
    return Burst{std::string(digits) + "\r", kSoon};
}

}  // namespace

// The table is built on the first call and shared by later ones, so the reference stays valid for
// the rest of the program.
const std::vector<Visit>& winningGame() {
    // A pause's key stays for the next answer, so the player ends pauses with a key that
    // leaves no text there: Left, on an empty answer.
    const Burst key{kLeft, kSoon};
    // For a scene whose timed pauses come before its wait for a key.
    const Burst keyAfterPauses{kLeft, kAfterTimedPauses};
    // Each burst answers one "wait for a key" line, so an entry has as many bursts as such lines;
    // pauses ended by time need none. The expected waits are raw strings: \r and \e are a
    // backslash and a letter there, not control bytes, and continuation lines start at the margin
    // because indentation would become part of the text. The amounts can be checked from entry to
    // entry: 5250 in TownHub becomes 5230 in Kuopio, a journey costing 20, and the three visits to
    // Redhead lead from 4830 to 5830, 6830 and 7330.
    static const std::vector<Visit> visits = {
        {SceneId::NameEntry,
         {{"Pekka\r", kSoon}},
         SceneId::TitleMenu,
         "Kerropas nimesi (ihan etunimi riittää..) :Pekka",
         R"(== wait for a key, ended by key "Pekka\r"
== pause 18 ticks, ended by time
== wait 200 ms, ended by time)"},
        {SceneId::TitleMenu,
         {answer("1")},
         SceneId::TownHub,
         "",
         R"(== wait for a key, ended by key "1\r")"},
        {SceneId::TownHub,
         {answer("4")},
         SceneId::BankMachine,
         funds(50),
         R"(== wait for a key, ended by key "4\r")"},
        {SceneId::BankMachine,
         {answer("2")},
         SceneId::BankMachine,
         "Mania sulla on jopa 50 mk!!!",
         R"(== wait for a key, ended by key "2\r"
== pause 18 ticks, ended by time)"},
        {SceneId::BankMachine,
         {answer("4")},
         SceneId::TownHub,
         "Mania sulla on jopa 250 mk!!!",
         R"(== wait for a key, ended by key "4\r")"},
        {SceneId::TownHub,
         {answer("1")},
         SceneId::Library,
         funds(250),
         R"(== wait for a key, ended by key "1\r")"},
        {SceneId::Library,
         {answer("1")},
         SceneId::Internet,
         "",
         R"(== wait for a key, ended by key "1\r")"},
        {SceneId::Internet,
         {answer("4")},
         SceneId::WebMail,
         "",
         R"(== wait for a key, ended by key "4\r")"},
        {SceneId::WebMail,
         {key},
         SceneId::Internet,
         "",
         R"(== wait for a key, ended by key "\e[D")"},
        {SceneId::Internet,
         {answer("2")},
         SceneId::RebelSite,
         "",
         R"(== wait for a key, ended by key "2\r")"},
        {SceneId::RebelSite,
         {answer("1"), keyAfterPauses},
         SceneId::Internet,
         "",
         R"(== wait for a key, ended by key "1\r"
== pause 36 ticks, ended by time
== pause 36 ticks, ended by time
== wait for a key, ended by key "\e[D")"},
        {SceneId::Internet,
         {answer("4")},
         SceneId::WebMail,
         "",
         R"(== wait for a key, ended by key "4\r")"},
        {SceneId::WebMail,
         {key, key},
         SceneId::Internet,
         "",
         R"(== wait for a key, ended by key "\e[D"
== wait for a key, ended by key "\e[D")"},
        {SceneId::Internet,
         {answer("5")},
         SceneId::Library,
         "",
         R"(== wait for a key, ended by key "5\r")"},
        {SceneId::Library,
         {answer("5")},
         SceneId::TownHub,
         "",
         R"(== wait for a key, ended by key "5\r")"},
        {SceneId::TownHub,
         {answer("5")},
         SceneId::Kuopio,
         funds(5250),
         R"(== wait for a key, ended by key "5\r")"},
        {SceneId::Kuopio,
         {answer("1")},
         SceneId::Men,
         funds(5230),
         R"(== wait for a key, ended by key "1\r")"},
        {SceneId::Men,
         {answer("1")},
         SceneId::Kuopio,
         "",
         R"(== wait for a key, ended by key "1\r")"},
        {SceneId::Kuopio,
         {answer("2")},
         SceneId::Women,
         funds(4830),
         R"(== wait for a key, ended by key "2\r")"},
        {SceneId::Women,
         {answer("3")},
         SceneId::Redhead,
         "",
         R"(== wait for a key, ended by key "3\r")"},
        {SceneId::Redhead, {key}, SceneId::Kuopio, "", R"(== wait for a key, ended by key "\e[D")"},
        {SceneId::Kuopio,
         {answer("2")},
         SceneId::Women,
         funds(5830),
         R"(== wait for a key, ended by key "2\r")"},
        {SceneId::Women,
         {answer("3")},
         SceneId::Redhead,
         "",
         R"(== wait for a key, ended by key "3\r")"},
        {SceneId::Redhead, {key}, SceneId::Kuopio, "", R"(== wait for a key, ended by key "\e[D")"},
        {SceneId::Kuopio,
         {answer("2")},
         SceneId::Women,
         funds(6830),
         R"(== wait for a key, ended by key "2\r")"},
        {SceneId::Women,
         {answer("3")},
         SceneId::Redhead,
         "",
         R"(== wait for a key, ended by key "3\r")"},
        {SceneId::Redhead, {key}, SceneId::Kuopio, "", R"(== wait for a key, ended by key "\e[D")"},
        {SceneId::Kuopio,
         {answer("3")},
         SceneId::TownHub,
         funds(7330),
         R"(== wait for a key, ended by key "3\r")"},
        {SceneId::TownHub,
         {answer("6")},
         SceneId::Varkaus,
         funds(7310),
         R"(== wait for a key, ended by key "6\r")"},
        {SceneId::Varkaus,
         {answer("1")},
         SceneId::DrugOffer,
         funds(7290),
         R"(== wait for a key, ended by key "1\r")"},
        {SceneId::DrugOffer,
         {answer("1")},
         SceneId::DrugSold,
         "",
         R"(== wait for a key, ended by key "1\r")"},
        {SceneId::DrugSold,
         {key},
         SceneId::Varkaus,
         "",
         R"(== wait for a key, ended by key "\e[D")"},
        {SceneId::Varkaus,
         {answer("2")},
         SceneId::BankRobbery,
         funds(7990),
         R"(== wait for a key, ended by key "2\r")"},
        {SceneId::BankRobbery,
         {keyAfterPauses},
         SceneId::RobberyLoot,
         "",
         R"(== pause 18 ticks, ended by time
== pause 18 ticks, ended by time
== wait for a key, ended by key "\e[D")"},
        {SceneId::RobberyLoot,
         {key},
         SceneId::Varkaus,
         "",
         R"(== wait for a key, ended by key "\e[D")"},
        {SceneId::Varkaus,
         {answer("3")},
         SceneId::TownHub,
         funds(11990),
         R"(== wait for a key, ended by key "3\r")"},
        {SceneId::TownHub,
         {answer("7")},
         SceneId::TownHall,
         funds(11970),
         R"(== wait for a key, ended by key "7\r")"},
    };
    // The last entry leads to TownHall but the table has none for that scene, so the keys end on
    // arrival there, after the balance of 11970 in TownHub.
    return visits;
}

}  // namespace testing_support
