#include "i18n/language.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "i18n/catalogue.h"

namespace i18n {

namespace {

// The current language's catalogue, and its translations in code page 437 as far as they have
// been asked for.
struct Translations {
    std::string_view language = kOriginalLanguage;
    Catalogue catalogue;
    // One slot per message index, null until `tr` first needs it.
    std::vector<std::unique_ptr<const std::string>> converted;
};

Translations& current() {
    static Translations translations;
    return translations;
}

const CompiledCatalogue* compiledFor(std::string_view code) {
    for (const CompiledCatalogue& c : compiledCatalogues()) {
        if (c.language == code) return &c;
    }
    return nullptr;
}

// The entry of `catalogue` that translates a text of the code (code page 437), by the hash of its
// UTF-8 form, which the catalogue's originals are in; none where it has no translation.
std::optional<std::size_t> translated(const Catalogue& catalogue, std::string_view finnish) {
    MessageHash hash;
    for (const char c : finnish) hash.add(console::glyphUtf8(static_cast<std::uint8_t>(c)));
    const auto index = catalogue.find(hash.value());
    if (!index || catalogue.translation(*index).empty()) return std::nullopt;
    return index;
}

}  // namespace

bool isLanguage(std::string_view code) {
    return code == kOriginalLanguage || compiledFor(code) != nullptr;
}

bool setLanguage(std::string_view code) {
    if (!isLanguage(code)) return false;
    Translations& t = current();
    const CompiledCatalogue* compiled = compiledFor(code);
    t.language = compiled != nullptr ? compiled->language : kOriginalLanguage;
    t.catalogue = compiled != nullptr ? Catalogue(compiled->table) : Catalogue();
    t.converted.clear();
    t.converted.resize(t.catalogue.size());
    return true;
}

std::string_view currentLanguage() {
    return current().language;
}

std::string translationIn(std::string_view code, std::string_view finnish) {
    const CompiledCatalogue* compiled = compiledFor(code);
    if (compiled == nullptr) return console::toUtf8(finnish);
    const Catalogue catalogue(compiled->table);
    const auto index = translated(catalogue, finnish);
    return index ? std::string(catalogue.translation(*index)) : console::toUtf8(finnish);
}

std::string_view tr(std::string_view finnish) {
    Translations& t = current();
    if (t.catalogue.size() == 0) return finnish;
    const auto index = translated(t.catalogue, finnish);
    if (!index) return finnish;
    auto& kept = t.converted[*index];
    if (!kept) {
        kept =
            std::make_unique<const std::string>(console::fromUtf8(t.catalogue.translation(*index)));
    }
    return *kept;
}

}  // namespace i18n
