/*
 * Checks the integer and float conversions. RoundHalfEven and TruncTowardZero yield int64 values
 * and throw InvalidFloatOperationError when none fits. The Low helpers keep only the low bits, and
 * the Narrow helpers round to the nearest float or double, throwing FloatOverflowError only on a
 * finite overflow.
 */
#include "base/numeric_rules.h"

#include "base/app_error.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace tessarine {
namespace {

TEST(NumericRulesTest, NearestIntegerSendsTiesToEven) {
    const struct {
        long double value;
        std::int64_t expected;
    } cases[] = {{0.5L, 0},
                 {1.5L, 2},
                 {2.5L, 2},
                 {127.5L, 128},
                 {254.5L, 254},
                 {-0.5L, 0},
                 {-1.5L, -2},
                 {229.5L, 230},
                 {0.49999L, 0},
                 {230.6L, 231},
                 {1e18L, 1000000000000000000}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << static_cast<double>(c.value);
    }
}

TEST(NumericRulesTest, TruncationGoesTowardZero) {
    EXPECT_EQ(TruncTowardZero(10009.99L), 10009);
    EXPECT_EQ(TruncTowardZero(-2.7L), -2);
}

TEST(NumericRulesTest, ValuesNoIntegerHoldsAreInvalid) {
    // 1e19 lies above the int64 maximum of about 9.22e18, and NaN has no integer at all.
    EXPECT_THROW(RoundHalfEven(1e19L), InvalidFloatOperationError);
    EXPECT_THROW(TruncTowardZero(std::nanl("")), InvalidFloatOperationError);
}

TEST(NumericRulesTest, LowBitsKeepTheStoredWidth) {
    // 70000 minus 65536 leaves 4464, and 35000 is 0x88B8, so its low byte is 0xB8; Low32 reads its
    // 32 bits as signed, so all ones give -1.
    EXPECT_EQ(Low16(70000), 4464);
    EXPECT_EQ(Low16(-1), 65535);
    EXPECT_EQ(Low32(0xFFFFFFFFLL), -1);
    EXPECT_EQ(LowByte(35000), 0xB8);
    EXPECT_EQ(LowByte(300), 44);
}

TEST(NumericRulesTest, NarrowingRoundsToNearestAndRaisesOnOverflow) {
    EXPECT_EQ(NarrowToFloat(0.3L), 0.3f);
    EXPECT_EQ(static_cast<double>(NarrowToFloat(0.3L)), 0.30000001192092896);
    EXPECT_EQ(NarrowToFloat(FLT_MAX), FLT_MAX);
    // 4e38 exceeds FLT_MAX (about 3.4e38) and throws, whereas an input that is already infinite
    // stays infinite without an error.
    EXPECT_THROW(NarrowToFloat(4e38L), FloatOverflowError);
    EXPECT_THROW(NarrowToDouble(1e309L), FloatOverflowError);
    EXPECT_TRUE(std::isinf(NarrowToFloat(HUGE_VALL)));
    EXPECT_EQ(NarrowToFloat(1e-50L), 0.0f);  // underflow raises nothing
}

}  // namespace
}  // namespace tessarine
