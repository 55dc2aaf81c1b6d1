#include "analysis/decay.h"

#include "analysis/stored_width.h"
#include "base/app_error.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

namespace tessarine {
namespace {

TEST(DecayTest, WorkedExampleAndEdges) {
    const struct {
        double spectrum;
        double shown;
        float delay;
        double expected;
    } cases[] = {
        {30, 90, 3, 70},
        {30, 70, 3, 56.666666984558105},
        {30, 56.666666984558105, 3, 47.777777671813965},
        {120, 47.777777671813965, 3, 120},  // a rise shows at once
        {30, 30, 3, 30},
        {0, 90, 1, 0},
        {0, 90, 3, 60},
        {30, 90, 0.5f, 0},  // the step overshoots; the floor catches it
        {30, 90, 0, 30},    // a delay of 0 shows the fall at once
        {120, 90, 0, 120},
        {0, 0, 0, 0},
        {0, 1e-50, 3, 0},            // a gap too small for a 32-bit float is no fall
        {0, 0x1p-149, 3, 0x1p-149},  // a third of the least float rounds to a step of 0
        {0, 0x1p-148, 3, 0x1p-149},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecayedValue(c.spectrum, c.shown, c.delay), c.expected)
            << c.spectrum << " after " << c.shown << " with delay " << c.delay;
        EXPECT_EQ(DecayedValueExtended(c.spectrum, c.shown, c.delay), c.expected)
            << c.spectrum << " after " << c.shown << " with delay " << c.delay;
    }
}

TEST(DecayTest, OverflowingGapRaisesOnBothPaths) {
    EXPECT_THROW(DecayedValue(0, 1e300, 3), FloatOverflowError);
    EXPECT_THROW(DecayedValueExtended(0, 1e300, 3), FloatOverflowError);
}

// The double-precision path must agree bit for bit with the extended one.
void ExpectSameDecay(double spectrum, double shown, float delay) {
    const double fast = DecayedValue(spectrum, shown, delay);
    const double reference = DecayedValueExtended(spectrum, shown, delay);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(reference))
        << std::hexfloat << spectrum << " after " << shown << " with delay " << delay << ": " << fast << " vs "
        << reference;
}

TEST(DecayTest, DoublePathAgreesWithExtendedPath) {
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> exponent(-160, 40);
    const float delays[] = {1, 1.5f, 2, 3, 7, 10, 999.75f, 1000, 0.5f, 0.1f, 0, -3};

    const auto randomMagnitude = [&] { return std::ldexp(unit(random), exponent(random)); };
    for (int i = 0; i < 400000; ++i) {
        const float delay = i % 5 == 0 ? static_cast<float>(1 + unit(random) * 999) : delays[i % std::size(delays)];
        const double shown = randomMagnitude();
        double spectrum = 0;
        switch (i % 6) {
        case 0:
            spectrum = 0;
            break;  // a cut bin
        case 1:
            spectrum = randomMagnitude();
            break;  // anything
        case 2:
            spectrum = shown * unit(random);
            break;  // a fall
        case 3:
            spectrum = shown * (1 - std::ldexp(unit(random), -30));
            break;  // a very small fall
        case 4:
            spectrum = static_cast<float>(shown * unit(random));
            break;  // a short mantissa
        case 5:
            spectrum = shown + std::ldexp(unit(random), exponent(random));
            break;  // a rise
        }
        ExpectSameDecay(spectrum, shown, delay);
    }
}

TEST(DecayTest, DoublePathAgreesWhereRoundingsTie) {
    std::mt19937_64 random(99);
    std::uniform_int_distribution<std::uint32_t> mantissa(1u << 23, (1u << 24) - 1);
    std::uniform_int_distribution<int> exponent(-150, 30);
    for (int i = 0; i < 200000; ++i) {
        // A gap exactly halfway between two floats, reached with and without extra low bits.
        const double half = std::ldexp(static_cast<double>(mantissa(random)) + 0.5, exponent(random) - 23);
        const double shown = std::ldexp(1.0, exponent(random) + 30) + half;
        ExpectSameDecay(shown - half, shown, 3);
        ExpectSameDecay(0, half, 1);
        ExpectSameDecay(0, half, 2);
        ExpectSameDecay(0, std::nextafter(half, 0.0), 2);
        ExpectSameDecay(0, std::nextafter(half, 1.0), 4);
        // Steps that are exact halves on the float grid: gap / 2 of an odd gap.
        const double oddGap = std::ldexp(static_cast<double>(mantissa(random) | 1u), exponent(random) - 23);
        ExpectSameDecay(0, oddGap, 2);
        ExpectSameDecay(oddGap * 0.25, oddGap, 2);
    }
    // The denormal corner: a bin stuck at the least float, and its neighbours.
    for (int units = 0; units < 5000; ++units) {
        for (float delay : {1.0f, 2.0f, 3.0f, 1.5f, 4.0f, 6.0f}) {
            ExpectSameDecay(0, std::ldexp(units, -149), delay);
            ExpectSameDecay(std::ldexp(units / 3, -149), std::ldexp(units, -149), delay);
            ExpectSameDecay(0, std::ldexp(units + 0.5, -149), delay);
        }
    }
}

TEST(StoredWidthTest, SingleRoundingMatchesTheHardwareConversion) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-155, -120);
    for (int i = 0; i < 300000; ++i) {
        const long double value = std::ldexp(static_cast<long double>(unit(random)), exponent(random));
        const float expected = static_cast<float>(value);
        ASSERT_EQ(RoundToSingle(value), static_cast<long double>(expected)) << std::hexfloat << value;
    }
    // Exact ties on the subnormal grid go to the even neighbour.
    EXPECT_EQ(RoundToSingle(0x1p-150L), 0.0L);
    EXPECT_EQ(RoundToSingle(0x3p-150L), 0x2p-149L);
    EXPECT_EQ(RoundToSingle(-0x5p-150L), -0x1p-148L);
    EXPECT_THROW(RoundToSingle(1e39L), FloatOverflowError);
}

TEST(StoredWidthTest, IntegerRoundingMatchesTheNumericRules) {
    const double cases[] = {0.5,   1.5,   2.5, -0.5,       -2.5,   230.5,   230.6,
                            254.5, 255.0, 0.0, 1e15 + 0.5, 0x1p51, -0x1p52, 1e18};
    for (double v : cases) {
        EXPECT_EQ(RoundToInteger(v), RoundHalfEven(v)) << v;
    }
    EXPECT_THROW(RoundToInteger(std::numeric_limits<double>::quiet_NaN()), InvalidFloatOperationError);
    EXPECT_THROW(RoundToInteger(1e19), InvalidFloatOperationError);
}

}  // namespace
}  // namespace tessarine
