// The languages of the build as the game lists them, and a code that no catalogue can have.
#pragma once

#include <string>

#include "i18n/language.h"

namespace testing_support {

// "fi, en, ...": Finnish and the codes of the compiled catalogues, in their order.
inline std::string languageList() {
    std::string list(i18n::kOriginalLanguage);
    for (const i18n::CompiledCatalogue& c : i18n::compiledCatalogues())
        list += ", " + std::string(c.language);
    return list;
}

// A language that the game never speaks: scripts/po and the build take only catalogues named
// by a language code (po/sv.po, po/pt_BR.po), which this is not.
inline constexpr const char* kNoLanguage = "xx-invalid";

}  // namespace testing_support
