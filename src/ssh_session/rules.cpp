/*
 * Turns what an ssh client sends into values the session can use. The client's environment is cut
 * down to a fixed PATH plus the variables that pass a strict name check, and its address becomes a
 * block from which the caller names slot files. The language and character locale for the line
 * shown when the host is full are then looked up in an environment array. Nothing is allocated:
 * results point into the caller's strings or fill the caller's buffers.
 */
#include "ssh_session/rules.h"

#include <arpa/inet.h>

#include <cstring>

namespace ssh_session {

namespace {

// ASCII's letters and digits, compared as bytes: no locale's ranges.
bool isAsciiAlphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The first character must be a letter or digit, and neither caller allows a slash, so
// "xterm-256color" passes while "../x" fails.
bool isName(std::string_view value, std::string_view punctuation) {
    if (value.empty() || value.size() > 64 || !isAsciiAlphanumeric(value.front())) return false;
    for (const char c : value)
        if (!isAsciiAlphanumeric(c) && punctuation.find(c) == std::string_view::npos) return false;
    return true;
}

// The language code a locale's name starts with ("fi" of "fi_FI.UTF-8"), or "".
std::string_view languageOf(const char* locale) {
    if (!locale) return {};
    const std::string_view name = locale;
    const std::size_t end = name.find_first_of("_.@");
    return name.substr(0, end);
}

}  // namespace

bool isTerminalName(std::string_view value) {
    return isName(value, "._+-");
}

bool isLocaleName(std::string_view value) {
    return isName(value, "_.@-");
}

const char* valueOf(const char* const* environment, std::string_view name) {
    for (const char* const* entry = environment; *entry; ++entry) {
        const std::string_view variable = *entry;
        // The size test keeps the index of '=' in range, and the '=' test keeps LANG from matching
        // "LANGUAGE=fi".
        if (variable.size() > name.size() && variable.substr(0, name.size()) == name &&
            variable[name.size()] == '=')
            return *entry + name.size() + 1;
    }
    return nullptr;
}

std::size_t gameEnvironment(const char* const* client,
                            const char* (&out)[kMaxGameEnvironment + 1]) {
    std::size_t count = 0;
    out[count++] = "PATH=/usr/bin:/bin";
    const auto take = [&](std::string_view name, bool (*valid)(std::string_view)) {
        const char* value = valueOf(client, name);
        // Steps back over '=' and the name to the start of the client's own entry, so the client's
        // strings must outlive `out`.
        if (value && valid(value)) out[count++] = value - name.size() - 1;
    };
    take("TERM", isTerminalName);
    for (const std::string_view name : kLanguageVariables) take(name, isLocaleName);
    out[count] = nullptr;
    return count;
}

bool sourceBlock(std::string_view connection, char* out, std::size_t size) {
    char address[INET6_ADDRSTRLEN] = {};
    const std::string_view first = connection.substr(0, connection.find(' '));
    // A text that fills the buffer is refused too, since the last byte must stay zero for
    // inet_pton.
    if (first.empty() || first.size() >= sizeof address) return false;
    std::memcpy(address, first.data(), first.size());
    unsigned char bytes[16] = {};
    if (inet_pton(AF_INET, address, bytes) == 1)
        return inet_ntop(AF_INET, bytes, out, static_cast<socklen_t>(size)) != nullptr;
    if (inet_pton(AF_INET6, address, bytes) != 1) return false;
    // Keeps the first 64 bits, so 2001:db8:1:2:3:4:5:6 gives 2001:db8:1:2::, and addresses that
    // differ only in the lower half share their slots.
    std::memset(bytes + 8, 0, 8);
    return inet_ntop(AF_INET6, bytes, out, static_cast<socklen_t>(size)) != nullptr;
}

Language playerLanguage(const char* const* environment) {
    const char* chosen = valueOf(environment, "STREETFOX_LANGUAGE");
    if (chosen && std::strcmp(chosen, "en") == 0) return Language::English;
    if (chosen && std::strcmp(chosen, "fi") == 0) return Language::Finnish;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = valueOf(environment, name);
        if (!locale || !*locale) continue;
        // The first variable that is not empty decides alone: "de_DE" gives Finnish without a look
        // at the next.
        return languageOf(locale) == "en" ? Language::English : Language::Finnish;
    }
    return Language::Finnish;
}

const char* characterLocale(const char* const* environment) {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* locale = valueOf(environment, name);
        if (locale && *locale) return locale;
    }
    return nullptr;
}

std::string_view fullLine(Language language) {
    // `writeInCharset` decodes only two-byte UTF-8 and replaces what a charset lacks by 'o' or
    // 'a', so new wording must fit that.
    return language == Language::English ? "Streetfox is full: try again later.\n"
                                         : "Streetfox on t\u00e4ynn\u00e4: yrit\u00e4 "
                                           "my\u00f6hemmin uudelleen.\n";
}

}  // namespace ssh_session
