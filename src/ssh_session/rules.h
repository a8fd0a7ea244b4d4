// What the session of Streetfox's ssh account decides from the client's side alone: which of the
// client's variables the game gets, which block of addresses a client stands for, and the line a
// player gets when the host is full. Pure functions of bytes: no locale takes part, so a value
// means the same whatever locale the client sends.
#pragma once

#include <cstddef>
#include <string_view>

namespace ssh_session {

// A terminal type's name: a letter or digit, then at most 63 letters, digits, '.', '_', '+' or
// '-' (ASCII's, byte by byte).
bool isTerminalName(std::string_view value);

// A locale's name: a letter or digit, then at most 63 letters, digits, '_', '.', '@' or '-'. No
// path, no "..".
bool isLocaleName(std::string_view value);

// The variables the game may get from the client, besides TERM, in the order they are given.
inline constexpr std::string_view kLanguageVariables[] = {
    "LANG",       "LC_ALL",       "LC_CTYPE",       "LC_MESSAGES",       "LC_NUMERIC",
    "LC_TIME",    "LC_COLLATE",   "LC_MONETARY",    "LC_PAPER",          "LC_NAME",
    "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION", "STREETFOX_LANGUAGE"};
inline constexpr std::size_t kMaxGameEnvironment = 2 + std::size(kLanguageVariables);

// The game's environment from the client's (a null-ended array of "NAME=value"): PATH fixed,
// then TERM and each language variable whose value passes its test, the first of each name.
// Fills `out` with pointers into `client` (and the fixed PATH) and a null, and gives the count.
std::size_t gameEnvironment(const char* const* client, const char* (&out)[kMaxGameEnvironment + 1]);

// The value of NAME in a null-ended environment, or nullptr.
const char* valueOf(const char* const* environment, std::string_view name);

// The block of addresses that the client of an ssh connection stands for, from sshd's
// SSH_CONNECTION ("address port address port"): an IPv4 address whole, an IPv6 address's first
// 64 bits (what one subscriber gets), written into `out` as text made of hex digits, '.' and
// ':' only. False when the text names no address.
bool sourceBlock(std::string_view connection, char* out, std::size_t size);

enum class Language { Finnish, English };

// The player's language, from the game's variables as gameEnvironment passed them:
// STREETFOX_LANGUAGE when it names fi or en, else the language of LC_ALL, LC_MESSAGES or LANG
// (the first set), else Finnish, the game's own.
Language playerLanguage(const char* const* environment);

// The locale that sets the terminal's character set (LC_ALL, LC_CTYPE, LANG: the first set), or
// nullptr.
const char* characterLocale(const char* const* environment);

// The line a player gets when the host has no session left, in the player's language (UTF-8).
std::string_view fullLine(Language language);

}  // namespace ssh_session
