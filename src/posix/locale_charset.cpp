/*
 * Switches LC_CTYPE to the environment's locale for a moment, sorts its character set into a kind
 * and, for a one-byte set, fills the upper-half table through btowc.
 */
#include "posix/locale_charset.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace posix {

LocaleCharset readLocaleCharset() {
    LocaleCharset result;
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied, since the next setlocale call may overwrite the string it returned.
    const std::string previous = current ? current : "C";
    const char* chosen = std::setlocale(LC_CTYPE, "");
    // A locale that is not installed leaves the C locale in force.
    if (!chosen) return result;
    const std::string locale = chosen;
    result.name = nl_langinfo(CODESET);
    const bool plain = locale == "C" || locale == "POSIX";
    const bool ascii = strcasecmp(result.name.c_str(), "ANSI_X3.4-1968") == 0 ||
                       strcasecmp(result.name.c_str(), "ASCII") == 0 ||
                       strcasecmp(result.name.c_str(), "US-ASCII") == 0;
    const bool utf8 = strcasecmp(result.name.c_str(), "UTF-8") == 0 ||
                      strcasecmp(result.name.c_str(), "UTF8") == 0;
    // Pure ASCII text is valid UTF-8 as it stands, so an ASCII set needs no table.
    if (plain || ascii || utf8) {
        result.kind = LocaleCharset::Kind::Utf8;
#ifdef __STDC_ISO_10646__
    } else if (MB_CUR_MAX == 1) {
        // The C library knows each byte's character; wide characters are Unicode's.
        result.kind = LocaleCharset::Kind::EightBit;
        // One printable ASCII byte that maps elsewhere is enough to refuse the set.
        for (int c = 0x20; c < 0x7F; ++c)
            if (std::btowc(c) != static_cast<std::wint_t>(c))
                result.kind = LocaleCharset::Kind::Refused;  // not ASCII below 0x80
        // Byte 0x80 fills entry 0 and 0xFF entry 127; a byte without a character gets 0.
        for (int b = 0x80; b <= 0xFF; ++b) {
            const std::wint_t w = std::btowc(b);
            result.charset.upper[static_cast<std::size_t>(b - 0x80)] =
                w == WEOF ? 0 : static_cast<char32_t>(w);
        }
#endif
    } else {
        result.kind = LocaleCharset::Kind::Refused;
    }
    // Restored only now, because nl_langinfo, MB_CUR_MAX and btowc all answer for the locale in
    // force.
    std::setlocale(LC_CTYPE, previous.c_str());
    return result;
}

void reportRefusedCharset(const LocaleCharset& locale) {
    std::fprintf(stderr,
                 "streetfox: the locale's character set %s is not supported; use a UTF-8 or an "
                 "8-bit locale\n",
                 locale.name.c_str());
}

}  // namespace posix
