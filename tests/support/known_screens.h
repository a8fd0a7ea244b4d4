// Screens that several scene tests expect, written out once.
#pragma once

#include <string>

namespace testing_support {

// The town menu as it stands with `money` marks, up to its prompt.
std::string townMenuScreen(int money);

// The same menu's rows in a timeline's form (colour, '|', text), without its prompt row.
std::string townMenuRows(int money);

// The closing lines as they stand below a text left on the screen, from the end of its last
// row: two blank rows, then the lines.
extern const char* const kClosingLines;

}  // namespace testing_support
