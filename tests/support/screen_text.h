// Whole-screen expectations: the screen model as rows of text and colour digits, compared with
// the expected rows in one readable block, printed in the same form when they differ.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace testing_support {

// The 25 rows as UTF-8 text, trailing blanks cut.
std::vector<std::string> textRows(const console::Screen& screen);
// The foreground colour of every non-blank cell as a hex digit ('*' for a blinking one),
// blanks as ' '; trailing blanks cut.
std::vector<std::string> foregroundRows(const console::Screen& screen);
// For every row, the distinct foreground colours of its non-blank cells as hex digits in the
// order they first appear ('*' before a digit for a blinking colour).
std::vector<std::string> rowColours(const console::Screen& screen);
// The background colour of every cell as a digit 0 to 7.
std::vector<std::string> backgroundRows(const console::Screen& screen);

// Compares rows with an expectation written one row per line; rows the expectation leaves out
// must be blank. A leading newline in the expectation is ignored.
testing::AssertionResult rowsAre(const std::vector<std::string>& actual, std::string_view expected);

#define EXPECT_SCREEN(screen, expected) \
    EXPECT_TRUE(::testing_support::rowsAre(::testing_support::textRows(screen), expected))
#define EXPECT_FOREGROUNDS(screen, expected) \
    EXPECT_TRUE(::testing_support::rowsAre(::testing_support::foregroundRows(screen), expected))
#define EXPECT_ROW_COLOURS(screen, expected) \
    EXPECT_TRUE(::testing_support::rowsAre(::testing_support::rowColours(screen), expected))
#define EXPECT_BACKGROUNDS(screen, expected) \
    EXPECT_TRUE(::testing_support::rowsAre(::testing_support::backgroundRows(screen), expected))

}  // namespace testing_support
