#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "build_config.h"

namespace app {

namespace {

constexpr char kUsage[] =
    "Usage: streetfox [OPTION]\n"
    "A text adventure in Finnish for an 80x25 colour text console. Without an option it plays\n"
    "the game in this terminal.\n"
    "\n"
    "  --plain        play in lines of text, for screen readers, braille displays, dumb\n"
    "                 terminals, editors' shell buffers and pipes: answers are whole lines,\n"
    "                 and a pause takes one (chosen by itself when TERM is dumb)\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the program's name and version and exit\n";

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

}  // namespace

std::optional<int> handleCommandLine(int argc, const char* const* argv, Options* options) {
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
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
    if (help) return answer(kUsage);
    if (version) return answer(std::string("streetfox ") + build_config::kVersion + "\n");
    return std::nullopt;
}

}  // namespace app
