#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

struct Case {
    float value;
    const char* text;
};

// Names a case by its value and text, so that test listings are readable and the same every run.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.value << " -> \"" << c.text << '"';
}

class NumberText : public testing::TestWithParam<Case> {};

TEST_P(NumberText, MatchesTheConsoleFormat) {
    EXPECT_EQ(console::numberText(GetParam().value), GetParam().text) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberText,
    testing::Values(Case{0, " 0 "}, Case{-0.0f, " 0 "}, Case{50, " 50 "}, Case{-20, "-20 "},
                    Case{5000, " 5000 "}, Case{5050, " 5050 "}, Case{10000, " 10000 "},
                    Case{11970, " 11970 "}, Case{12345.5f, " 12345.5 "}, Case{1234567, " 1234567 "},
                    Case{123456.75f, " 123456.8 "}, Case{9999999, " 9999999 "},
                    Case{10000000, " 1E+07 "}, Case{12345678, " 1.234568E+07 "}, Case{0.5f, " .5 "},
                    Case{0.0000001f, " .0000001 "}, Case{0.00000025f, " 2.5E-07 "},
                    Case{-0.5f, "-.5 "}, Case{1e20f, " 1E+20 "}, Case{1.5e-10f, " 1.5E-10 "},
                    Case{3.4028235e38f, " 3.402823E+38 "},
                    // An eighth digit of exactly 5 rounds up, whatever the seventh digit is.
                    Case{12345665, " 1.234567E+07 "}, Case{12345675, " 1.234568E+07 "},
                    // A carry through the nines.
                    Case{19999996, " 2E+07 "}, Case{0.99999994f, " .9999999 "},
                    // The exact expansion decides, not a shorter decimal form: 0.1 in single
                    // precision is 0.100000001490116...
                    Case{0.1f, " .1 "}, Case{100.01f, " 100.01 "}, Case{1.0000001f, " 1 "},
                    Case{1.000001f, " 1.000001 "}),
    [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(NumberTextCarry, SevenNinesAndAFiveBecomeAOneOnePlaceLeft) {
    // The largest single-precision value below 1E-32 is 9.99999950...E-33.
    EXPECT_EQ(console::numberText(std::nextafter(1e-32f, 0.0f)), " 1E-32 ");
}

TEST(NumberTextPlainOrScientific, FollowsTheDigitCountAndThePointPosition) {
    EXPECT_EQ(console::numberText(1234567.0f / 1000), " 1234.567 ");
    EXPECT_EQ(console::numberText(0.0001234f), " .0001234 ");
    EXPECT_EQ(console::numberText(0.00001234f), " 1.234E-05 ");
    EXPECT_EQ(console::numberText(1e7f - 1), " 9999999 ");
}

}  // namespace

#include <random>

#include "console/bits.h"
#include "support/number_reference.h"

namespace {

TEST(NumberTextReference, AgreesOnRandomSinglePrecisionValues) {
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const auto value = console::bitCast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(console::numberText(value), testing_support::referenceNumberText(value)) << value;
    }
    // Whole marks as the game counts them, and their tenths.
    for (int marks = -100000; marks <= 100000; marks += 7) {
        ASSERT_EQ(console::numberText(static_cast<float>(marks)),
                  testing_support::referenceNumberText(static_cast<float>(marks)));
        ASSERT_EQ(console::numberText(static_cast<float>(marks) / 10),
                  testing_support::referenceNumberText(static_cast<float>(marks) / 10));
    }
}

}  // namespace
