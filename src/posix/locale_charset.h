// The character set of the locale the game was started in, read once at start.
#pragma once

#include <string>

#include "terminal/charset.h"

namespace posix {

struct LocaleCharset {
    enum class Kind {
        Utf8,      // UTF-8, or the C or POSIX locale (nearly always on a UTF-8 terminal)
        EightBit,  // a set of one byte a character, with ASCII below 0x80
        Refused,   // any other: a set of several bytes a character that is not UTF-8
    };
    Kind kind = Kind::Utf8;
    std::string name;              // the set's name, as the locale gives it
    console::ByteCharset charset;  // for an 8-bit set
};

// Reads the character set of the locale that the environment names (LC_ALL, LC_CTYPE, LANG),
// and leaves the program's own locale as it was.
LocaleCharset readLocaleCharset();

// Says on standard error, in one line, that the locale's character set is refused.
void reportRefusedCharset(const LocaleCharset& locale);

}  // namespace posix
