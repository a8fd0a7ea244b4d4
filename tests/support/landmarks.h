// Texts of the game's screens that tests and benchmarks wait for or look for, written once: a
// test names the screen it expects by what a player would recognise it by, and a change of
// the game's words is one edit here. Whole expected screens and transcripts spell their texts
// out where they stand.
#pragma once

#include <string>

namespace testing_support {

// The first question of the game, on the first row, the name typed right after it.
inline constexpr const char* kNameQuestion = "Kerropas nimesi (ihan etunimi riittää..) :";
// The same as the game writes it in an ISO 8859-1 locale.
inline constexpr const char* kNameQuestionInLatin1 =
    "Kerropas nimesi (ihan etunimi riitt\xe4\xe4..) :";
// Said once the name is given, a second before the intro runs.
inline constexpr const char* kThanks = "Kiitos...";

// The title screen's greeting for the player `name`.
inline std::string welcome(const std::string& name) {
    return "Tervetuloa pelaamaan Streetfoxia, " + name + "!";
}
// The title menu's first and last entries: the game, and the way out.
inline constexpr const char* kTitleMenuFirst = "1 = Pelaamaan";
inline constexpr const char* kTitleMenuLast = "3 = Poistu";
// The last line of the game's idea (the title menu's 2), before its pause.
inline constexpr const char* kStoryEnd = "niin maailma PELASTUUU!";

// The town menu's last entry: leaving the game.
inline constexpr const char* kTownMenuLast = "8 = Pois pelistä";
// The town hall's form, whose answer 2 is the tax proposal.
inline constexpr const char* kTaxProposal = "The Lomake:";
// The end of the death that the tax proposal brings, before its pause.
inline constexpr const char* kTaxDeath = "sinut. Kannattiko?";

// The last line of the break's and the error reports, which then wait for a key.
inline constexpr const char* kReportEnd = "Hit any key to return to system";

// The start of the notice a window too small for the game gets, and the notice's first words
// for a window of `columns` × `rows`.
inline constexpr const char* kSizeNotice = "Ikkuna on liian pieni";
inline std::string sizeNotice(int columns, int rows) {
    return std::string(kSizeNotice) + " (" + std::to_string(columns) + "×" + std::to_string(rows) +
           ")";
}

}  // namespace testing_support
