// Screens that several scene tests expect, written out once.
#pragma once

#include <string>

namespace testing_support {

// The town menu as it stands with `money` marks, up to its prompt.
std::string townMenuScreen(int money);

// The same menu's rows in a timeline's form (colour, '|', text), without its prompt row.
std::string townMenuRows(int money);

// The other menus that scenes come back to, in the same form, each without its prompt row.
// The kiosk with `money` marks:
std::string kioskMenuRows(int money);
// The cash machine with `money` marks in hand and `balance` on the account:
std::string bankMachineRows(int money, int balance);
// Kuopio and Varkaus with `money` marks:
std::string kuopioMenuRows(int money);
std::string varkausMenuRows(int money);
// The library, the internet's sites and the rebels' page:
std::string libraryMenuRows();
std::string internetMenuRows();
std::string rebelSiteRows();

// The closing lines as they stand below a text left on the screen, from the end of its last
// row: two blank rows, then the lines.
extern const char* const kClosingLines;

}  // namespace testing_support
