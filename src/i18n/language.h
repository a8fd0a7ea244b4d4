// The language the game speaks: Finnish, its original, or one of the languages whose catalogue
// is compiled in; `tr` gives a text of the code in that language.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace i18n {

// The language of the code's own texts.
inline constexpr std::string_view kOriginalLanguage = "fi";

// A compiled catalogue built into the program (the bytes of an i18n::Catalogue), with its
// language's code.
struct CompiledCatalogue {
    std::string_view language;
    std::span<const unsigned char> table;
};

// Every catalogue built into the program (po/*.po at build time), in the order of their codes.
std::span<const CompiledCatalogue> compiledCatalogues();

// Whether the game speaks the language of this code ("fi", or one with a catalogue).
bool isLanguage(std::string_view code);

// The language the game speaks from now on; false, and nothing changed, for an unknown code.
// Finnish until this is called. The texts `tr` gave before stay valid until the next call.
bool setLanguage(std::string_view code);
std::string_view currentLanguage();

// A text of the code, given in its Finnish original (code page 437, as "..."_cp gives it), in
// the current language: Finnish is returned as it is; another language's text comes from its
// catalogue, converted to code page 437 once and kept, so the view stays valid. A text the
// catalogue lacks stays Finnish. Every text written tr("..."_cp) is in the catalogues' template.
std::string_view tr(std::string_view finnish);

// A text of the code (code page 437) in the language of `code`, whatever the current one, as
// UTF-8: the Finnish original where that language's catalogue lacks it.
std::string translationIn(std::string_view code, std::string_view finnish);

// Marks a text for the catalogues where it is defined (a constant), for `tr` where it is shown.
constexpr std::string_view trLater(std::string_view finnish) {
    return finnish;
}

}  // namespace i18n
