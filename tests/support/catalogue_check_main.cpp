// catalogue_check: every compiled catalogue's translations against the layout of their Finnish
// texts, and every scene played in each language beside the Finnish, with no test library and
// no terminal (make po-check runs it after scripts/po check). Prints what it finds, one
// paragraph a fault, and exits with 1 when it found anything.
#include <cstdio>
#include <string>

#include "i18n/language.h"
#include "support/catalogue_checks.h"
#include "support/catalogue_messages.h"

namespace {

// A text on one line, its newlines written \n.
std::string oneLine(std::string_view text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

}  // namespace

int main() {
    int faults = 0;
    for (const CatalogueMessages& catalogue : catalogueMessages()) {
        const std::string language(catalogue.language);
        int before = faults;
        for (const CatalogueMessage& message : catalogue.messages) {
            for (const std::string& problem :
                 catalogue_checks::layoutProblems(message.original, message.translation)) {
                std::printf("%s: \"%s\" -> \"%s\": the translation %s\n", language.c_str(),
                            oneLine(message.original).c_str(), oneLine(message.translation).c_str(),
                            problem.c_str());
                ++faults;
            }
        }
        for (const std::string& problem : catalogue_checks::sceneLayoutProblems(language)) {
            std::printf("%s: a screen's layout differs from the Finnish one, on the road %s\n",
                        language.c_str(), problem.c_str());
            ++faults;
        }
        if (faults == before) {
            std::printf("%s: the %zu translated texts keep the Finnish layout, on every screen\n",
                        language.c_str(), catalogue.messages.size());
        }
    }
    return faults == 0 ? 0 : 1;
}
