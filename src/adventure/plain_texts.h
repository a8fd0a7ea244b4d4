// The game's texts that only the plain editions show: the line at a pause and the line in place
// of the intro's animation.
#pragma once

#include <string_view>

#include "console/cp437.h"
#include "i18n/language.h"
#include "plain/plain_presentation.h"

namespace adventure {

using console::operator""_cp;

// What a key pause writes: in the plain editions a pause takes a whole line. One text, so that
// a translation replaces it whole.
// TRANSLATORS: the plain-text edition's line at a pause, which the Enter key ends.
inline constexpr std::string_view kPauseLine = i18n::trLater("(Enter jatkaa)"_cp);
// The line that stands for the intro's animation, which the plain editions do not run.
inline constexpr std::string_view kIntroLine = i18n::trLater(
    // TRANSLATORS: the plain-text edition's one line in place of the intro's animation.
    "(Alkukuva: kettu juoksee yöllisen kadun poikki, ja esiin tulee nimi STREETFOX.)"_cp);

// Both lines in the language chosen now.
inline console::PlainTexts plainTexts() {
    return {console::toUtf8(i18n::tr(kPauseLine)), console::toUtf8(i18n::tr(kIntroLine))};
}

}  // namespace adventure
