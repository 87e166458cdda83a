/*
 * Checks number helpers that clamp to the integer range instead of overflowing: truncation from
 * floating point, then addition and multiplication of int64_t values. Many inputs sit on or just
 * beyond a bound, where a plain cast or signed operation would be undefined behaviour.
 */
#include "data/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(NumbersTest, FloatToIntegerTruncatesAndSaturates) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(TruncToInt32(2.9f), 2);
    EXPECT_EQ(TruncToInt32(-2.9f), -2);
    // NaN lies on neither side of the range, so it becomes 0 rather than a bound.
    EXPECT_EQ(TruncToInt32(nan), 0);
    EXPECT_EQ(TruncToInt32(inf), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TruncToInt32(-inf), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(TruncToInt32(2147483648.0f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TruncToInt32(2147483520.0f), 2147483520);  // the largest float below 2^31
    EXPECT_EQ(TruncToInt32(-2147483648.0f), std::numeric_limits<int32_t>::min());
    // This literal is a double on purpose: as a float it would round up to 2^31 and test the clamp
    // instead of the truncation.
    EXPECT_EQ(TruncToInt32(2147483647.9), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TruncToInt64(1e30f), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TruncToInt64(-1e30), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(TruncToInt64(std::nan("")), 0);
    EXPECT_EQ(TruncToInt64(123456.7f), 123456);
    EXPECT_EQ(AddSaturated(std::numeric_limits<int64_t>::max(), 1), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(AddSaturated(std::numeric_limits<int64_t>::min(), -1), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(AddSaturated(1000, -300), 700);
}

// Money times a factor at the 64-bit bounds: both signs of overflow hold at the right bound.
TEST(NumbersTest, MultiplicationSaturatesAtBothBounds) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t a, b, product;
    };
    // kMax / 2 + 1 is 2^62, and doubled it is 2^63, one above kMax, so it clamps; kMin times -1
    // gives the same 2^63. In the last row -2^62 doubled is exactly kMin, which fits without
    // clamping.
    const Case cases[] = {
        {1000, 3, 3000},
        {-7, 6, -42},
        {kMax, 1, kMax},
        {kMax, 2, kMax},
        {kMax / 2 + 1, 2, kMax},
        {kMin, 2, kMin},
        {kMax, -2, kMin},
        {kMin, -1, kMax},
        {-1, kMin, kMax},
        {kMin, 0, 0},
        {4611686018427387904, 2, kMax},
        {-4611686018427387904, 2, kMin},
    };
    for (const Case& c : cases) EXPECT_EQ(MulSaturated(c.a, c.b), c.product) << c.a << " * " << c.b;
}

}  // namespace
