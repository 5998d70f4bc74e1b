/*
 * Pins the seeded number generator and the PNG encoder. Repeatability is checked by drawing from a
 * second generator with the same seed, and the exact sequence by stored values for seed 1. Range
 * tests draw many times from one generator, and the encoder's output is checked byte by byte at
 * fixed offsets.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/runner/PngWriter.h"
#include "engine/core/base/Random.h"

namespace vex {
namespace {

TEST(RandomTest, ASeedGivesTheSameNumbersEverywhere) {
    // Fixed values: any change here changes every seeded game.
    Random r(12345);
    std::vector<uint64_t> first;
    for (int i = 0; i < 3; ++i) first.push_back(r.next());
    Random again(12345);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(again.next(), first[i]);
    // A fresh generator, because r has already moved on by three numbers.
    Random r2(12345);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(r2.nextInt(1, 6));
    Random r3(12345);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(r3.nextInt(1, 6), ints[i]);
    Random other(12346);
    EXPECT_NE(other.next(), first[0]);
}

TEST(RandomTest, KnownSequenceForSeedOne) {
    // Golden values: the same on every platform and compiler.
    Random r(1);
    EXPECT_EQ(r.next(), 12966619160104079557ull);
    EXPECT_EQ(r.next(), 9600361134598540522ull);
    EXPECT_EQ(r.next(), 10590380919521690900ull);
    Random g(1);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(g.nextInt(0, 99));
    // The first three draws are the last two digits of the raw values above: 57, 22 and 0.
    EXPECT_EQ(draws, (std::vector<int>{57, 22, 0, 83, 71, 62, 86, 29}));
}

TEST(RandomTest, IntegerDrawsStayInRangeAndCoverIt) {
    struct Case {
        int low, high;
    };
    // The lowest int is written as a difference because 2147483648 doesn't fit an int. The last
    // pair is reversed, and such a range gives its low end.
    const std::vector<Case> cases = {{0, 0}, {1, 6}, {-5, 5}, {0, 1}, {-2147483647 - 1, 2147483647}, {10, 3}};
    Random r(7);
    for (const auto& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = r.nextInt(c.low, c.high);
            if (c.high < c.low) {
                EXPECT_EQ(v, c.low);
                continue;
            }
            EXPECT_GE(v, c.low);
            EXPECT_LE(v, c.high);
            ++seen[v];
        }
        // Coverage is checked for narrow ranges: -5 to 5 must show 11 different values in 2000
        // draws. The difference is taken in long long, since the full int range would overflow an
        // int.
        if (c.high >= c.low && static_cast<long long>(c.high) - c.low < 20) {
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.high) - c.low + 1);
        }
    }
    EXPECT_EQ(r.below(0), 0u);
    EXPECT_EQ(r.below(1), 0u);
    for (int i = 0; i < 1000; ++i) {
        double d = r.nextDouble();
        float f = r.nextFloat();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        EXPECT_GE(f, 0.f);
        // A double just below 1 can round up to 1 as a float, so the float has its own check of
        // the upper bound.
        EXPECT_LT(f, 1.f);
    }
}

TEST(PngWriterTest, EncodesAValidHeaderAndRejectsBadSizes) {
    std::vector<uint8_t> pixels(2 * 3 * 4, 128);
    std::vector<uint8_t> png = PngWriter::encode(2, 3, pixels);
    ASSERT_GT(png.size(), 40u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    // The 8-byte signature is followed by a 4-byte chunk length and the type at 12. Width fills
    // bytes 16 to 19 and height 20 to 23, high byte first, so small values show in the last byte.
    EXPECT_EQ(png[19], 2);  // width
    EXPECT_EQ(png[23], 3);  // height
    EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
    // 2 by 2 pixels need 16 bytes, but the buffer holds 24.
    EXPECT_TRUE(PngWriter::encode(2, 2, pixels).empty());
    EXPECT_TRUE(PngWriter::encode(0, 3, pixels).empty());
}

}  // namespace
}  // namespace vex
