// Screens that several scene tests expect, written out once.
#pragma once

#include <string>

namespace testing_support {

// The town menu as it stands with `money` marks, up to its prompt.
std::string townMenuScreen(int money);

}  // namespace testing_support
