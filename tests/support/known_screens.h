// Screens that several scene tests expect, written out once.
#pragma once

#include <string>

namespace testing_support {

// The town menu's rows with `money` marks in a timeline's form (colour, '|', text), without
// its prompt row.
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

// The closing lines' rows, in the same form.
std::string closingLinesRows();

}  // namespace testing_support
