/*
 * Pins the generator's exact output: fresh instances must repeat one fixed sequence, rolls must
 * stay in range, and reseeding must keep the state's low byte.
 */
#include "console/generator.h"

#include <gtest/gtest.h>

namespace {

TEST(Generator, StartSequenceIsTheSameInEveryRun) {
    console::Generator g;
    EXPECT_EQ(g.state(), 0x50000u);
    const std::uint32_t states[] = {0xB49EC3, 0x888E7A, 0x945B55, 0x4A20C4, 0x4D4C77, 0xC6555E};
    console::Generator copy;
    for (std::uint32_t state : states) {
        copy.roll(13);
        EXPECT_EQ(copy.state(), state);
    }
    const int rolls[] = {10, 7, 8, 4, 4, 11, 1, 10, 11, 10, 1, 6};
    // Rolls match the states above scaled from 24 bits: 0xB49EC3 / 2^24 * 13 is about 9.17, hence
    // 10.
    for (int expected : rolls) EXPECT_EQ(g.roll(13), expected);
}

TEST(Generator, RollsStayWithinOneToN) {
    console::Generator g;
    for (int n : {1, 2, 3, 6, 13}) {
        for (int i = 0; i < 2000; ++i) {
            const int r = g.roll(n);
            ASSERT_GE(r, 1);
            ASSERT_LE(r, n);
        }
    }
}

TEST(Generator, ReseedMixesTheTimeIntoBits8To23) {
    console::Generator g;
    g.setState(0xC6555E);
    g.reseed(console::TimeOfDay{12, 0, 0, 0});
    // Noon is 43200 seconds, double image 40E51800 00000000; 0x40E5 ^ 0x1800 = 0x58E5 lands above
    // the kept 0x5E.
    EXPECT_EQ(g.state(), 0x58E55Eu);
    // Hundredths matter: 00:00:00.01 is 0.01 seconds, whose double image is 3F847AE1 40000000.
    g.setState(0x123456);
    g.reseed(console::TimeOfDay{0, 0, 0, 1});
    EXPECT_EQ(g.state(), ((0x3F84u ^ 0x7AE1u) << 8 | 0x56u));
}

}  // namespace
