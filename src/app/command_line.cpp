#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "build_config.h"
#include "i18n/language.h"

namespace app {

namespace {

// An option's description in lines of at most 79 columns, as the other options': the first after
// the option, the others under the first.
std::string described(const std::string& option, const std::string& description) {
    std::string text;
    std::string line = "  " + option + std::string(17 - option.size(), ' ');
    const std::size_t indent = line.size();
    bool lineEmpty = true;
    std::size_t start = 0;
    while (start < description.size()) {
        std::size_t end = description.find(' ', start);
        if (end == std::string::npos) end = description.size();
        const std::string word = description.substr(start, end - start);
        if (!lineEmpty && line.size() + 1 + word.size() > 79) {
            text += line + "\n";
            line = std::string(indent, ' ');
            lineEmpty = true;
        }
        line += (lineEmpty ? "" : " ") + word;
        lineEmpty = false;
        start = end + 1;
    }
    return text + line + "\n";
}

// The help text, which names the languages of the build.
std::string usage() {
    std::string languages = "fi (Finnish, the original and the default)";
    const auto catalogues = i18n::compiledCatalogues();
    for (std::size_t i = 0; i < catalogues.size(); ++i)
        languages +=
            (i + 1 == catalogues.size() ? " or " : ", ") + std::string(catalogues[i].language);
    return "Usage: streetfox [OPTION]\n"
           "A text adventure in Finnish for an 80x25 colour text console. Without an option\n"
           "it plays the game in this terminal.\n"
           "\n" +
           described("--language=LANG",
                     "play in LANG: " + languages + "; else the environment's STREETFOX_LANGUAGE") +
           "  --plain          play in lines of text, for screen readers, braille displays,\n"
           "                   dumb terminals, editors' shell buffers and pipes: answers\n"
           "                   are whole lines, and a pause takes one (chosen by itself\n"
           "                   when TERM is dumb)\n"
           "  -h, --help       show this help and exit\n"
           "  -V, --version    show the program's name and version and exit\n"
           "\n"
           "With a screen reader or a braille display, play with --plain: it writes each\n"
           "screen once, in reading order, without the block and box-drawing glyphs of its\n"
           "bars, boxes and intro. Without it, a screen reader reads the screen as it is\n"
           "drawn: every such glyph (a braille display shows them all), some lines a second\n"
           "time, and, when an arrow key ends a pause, first the character at the cursor\n"
           "(\"blank\"), and only then the new screen.\n";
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
    if (help) return answer(usage());
    if (language) {
        if (const auto status = chooseLanguage(*language, "for --language")) return status;
    } else if (const char* fromEnvironment = std::getenv("STREETFOX_LANGUAGE");
               fromEnvironment != nullptr && *fromEnvironment != '\0') {
        if (const auto status = chooseLanguage(fromEnvironment, "in STREETFOX_LANGUAGE"))
            return status;
    }
    if (version) return answer(std::string("streetfox ") + build_config::kVersion + "\n");
    return std::nullopt;
}

}  // namespace app
