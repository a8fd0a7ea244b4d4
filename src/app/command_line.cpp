#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "build_config.h"
#include "console/cp437.h"
#include "i18n/language.h"
#include "posix/locale_charset.h"
#include "terminal/charset.h"

namespace app {

namespace {

using console::operator""_cp;

// The help: the synopsis, the same in every language, then the lines in the game's language
// (an empty line stays empty).
constexpr std::string_view kUsageLine = "Usage: streetfox [OPTION]";
constexpr std::string_view kHelpLines[] = {
    // TRANSLATORS: the lines of `streetfox --help`, each at most 79 columns, the options'
    // texts starting in the column where they start here.
    i18n::trLater(
        "Tekstiseikkailu suomeksi 80x25-merkkiselle värilliselle tekstikonsolille. Ilman"_cp),
    i18n::trLater("valitsinta peli pelataan tässä päätteessä."_cp),
    "",
    i18n::trLater(
        "  --language=LANG  pelaa kielellä LANG: fi (suomi, alkuperäinen ja oletus) tai"_cp),
    i18n::trLater("                   en (englanti); ilman sitä ympäristön STREETFOX_LANGUAGE"_cp),
    i18n::trLater(
        "  --plain          pelaa tekstiriveinä ruudunlukijalle, pistenäytölle, tyhmälle"_cp),
    i18n::trLater(
        "                   päätteelle, editorin komentotulkkipuskurille ja putkille:"_cp),
    i18n::trLater("                   vastaus on kokonainen rivi, ja tauko ottaa yhden rivin"_cp),
    i18n::trLater("                   (valitaan itsestään, kun TERM on dumb)"_cp),
    i18n::trLater("  -h, --help       näytä tämä ohje ja lopeta"_cp),
    i18n::trLater("  -V, --version    näytä ohjelman nimi ja versio ja lopeta"_cp),
    "",
    i18n::trLater("Ruudunlukijalla tai pistenäytöllä pelaa valitsimella --plain: se kirjoittaa"_cp),
    i18n::trLater("jokaisen ruudun kerran, lukujärjestyksessä, ilman palkkien, laatikoiden ja"_cp),
    i18n::trLater(
        "alkukuvan lohko- ja viivamerkkejä. Ilman sitä ruudunlukija lukee ruudun sitä"_cp),
    i18n::trLater("mukaa kuin se piirretään: jokaisen tällaisen merkin (pistenäyttö näyttää ne"_cp),
    i18n::trLater("kaikki), osan riveistä toiseen kertaan, ja kun tauon lopettaa nuolinäppäin,"_cp),
    i18n::trLater("ensin kohdistimen kohdalla olevan merkin (\"tyhjä\"), sitten uuden ruudun."_cp),
};

// The help in the game's language, in UTF-8 or in the locale's 8-bit character set.
std::string helpText() {
    std::string text = std::string(kUsageLine) + '\n';
    for (const std::string_view line : kHelpLines)
        text += (line.empty() ? std::string() : console::toUtf8(i18n::tr(line))) + '\n';
    const posix::LocaleCharset locale = posix::readLocaleCharset();
    if (locale.kind == posix::LocaleCharset::Kind::EightBit)
        text = console::OutputTranscoder(locale.charset).encode(text);
    return text;
}

// The argument as it can be shown on a terminal: control characters and other bytes that are
// no printable ASCII are written as \xNN, so that an argument never sends the terminal an
// escape sequence.
std::string shown(std::string_view argument) {
    std::string result;
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            result += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            result += escaped;
        }
    }
    return result;
}

// Writes `text` on standard output; 0, or 1 with one line on standard error when it failed (a
// closed or full output).
int answer(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    const int error = errno;
    std::fprintf(stderr, "streetfox: cannot write to standard output: %s\n", std::strerror(error));
    return 1;
}

int refuse(const std::string& what) {
    std::fprintf(stderr, "streetfox: %s; try 'streetfox --help'\n", what.c_str());
    return 2;
}

// The codes of the languages the game speaks, "fi, en".
std::string languages() {
    std::string list(i18n::kOriginalLanguage);
    for (const i18n::CompiledCatalogue& c : i18n::compiledCatalogues())
        list += ", " + std::string(c.language);
    return list;
}

// Sets the language of this code, or names it as unknown (from `where`) and gives the status.
std::optional<int> chooseLanguage(std::string_view code, const std::string& where) {
    if (i18n::setLanguage(code)) return std::nullopt;
    return refuse("no language '" + shown(code) + "' " + where + " (" + languages() + ")");
}

}  // namespace

std::optional<int> handleCommandLine(int argc, const char* const* argv, Options* options) {
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    std::optional<std::string_view> language;
    constexpr std::string_view kLanguageOption = "--language";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == kLanguageOption) {
            if (i + 1 == argc) return refuse("--language needs a language (" + languages() + ")");
            language = argv[++i];
        } else if (!optionsEnded && argument.starts_with("--language=")) {
            language = argument.substr(kLanguageOption.size() + 1);
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            help = true;
        } else if (!optionsEnded && (argument == "--version" || argument == "-V")) {
            version = true;
        } else if (!optionsEnded && argument == "--plain") {
            if (options) options->plain = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return refuse("unknown option '" + shown(argument) + "'");
        } else {
            return refuse("takes no arguments, not even '" + shown(argument) + "'");
        }
    }
    if (language) {
        if (const auto status = chooseLanguage(*language, "for --language")) return status;
    } else if (const char* fromEnvironment = std::getenv("STREETFOX_LANGUAGE");
               fromEnvironment != nullptr && *fromEnvironment != '\0') {
        if (const auto status = chooseLanguage(fromEnvironment, "in STREETFOX_LANGUAGE"))
            return status;
    }
    if (help) return answer(helpText());
    if (version) return answer(std::string("streetfox ") + build_config::kVersion + "\n");
    return std::nullopt;
}

}  // namespace app
