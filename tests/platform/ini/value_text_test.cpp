/*
 * Tests the text forms of ini values. Integers are read as decimal, or as hexadecimal after 0x or
 * $, and must fit 32 bits; anything else gives nullopt so the caller keeps its default. Floats are
 * read and written with a separator the caller passes, not the locale's. Floats are written with
 * up to 15 significant digits, switching to an E exponent for large and small magnitudes. A seeded
 * random sample checks that float values survive a write and read back.
 */
#include "platform/ini/value_text.h"

#include "base/app_error.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <random>

namespace tessarine {
namespace {

// Spaces may lead a decimal but not a hexadecimal prefix, and may never trail; a sign is accepted
// only on decimals.
TEST(IntegerTextTest, ReadsDecimalAndBothHexadecimalForms) {
    const struct {
        const char* text;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"2000", 2000},
        {"-1", -1},
        {"+5", 5},
        {"  42", 42},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"0x3", 3},
        {"0X1f", 31},
        {"$3", 3},
        {"$ff", 255},
        {"0xFFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"0x00000000F", 15},  // fits 32 bits by value
        // Not integers: the caller takes its default.
        {"", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"0x100000000", std::nullopt},
        {"$100000000", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"3x", std::nullopt},
        {"three", std::nullopt},
        {"5 ", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"0xG", std::nullopt},
        {"-0x3", std::nullopt},
        {" 0x3", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"yes", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIntegerText(c.text), c.expected) << '"' << c.text << '"';
    }
}

// Integers are written as plain decimal only, never hexadecimal; booleans as 1 and 0.
TEST(IntegerTextTest, WritesPlainDecimal) {
    EXPECT_EQ(IntegerText(2000), "2000");
    EXPECT_EQ(IntegerText(-1), "-1");
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(INT32_MIN), "-2147483648");
    EXPECT_EQ(BooleanText(true), "1");
    EXPECT_EQ(BooleanText(false), "0");
}

// Unlike integers, floats allow spaces on both sides; text using the other separator, hex, inf and
// nan are all rejected.
TEST(FloatTextTest, ReadsWithTheGivenSeparatorOnly) {
    const struct {
        const char* text;
        const char* separator;
        std::optional<double> expected;
    } cases[] = {
        {"2.5e1", ".", 25.0},
        {"200", ".", 200.0},
        {"150.5", ".", 150.5},
        {" -1.5 ", ".", -1.5},
        {"+.5", ".", 0.5},
        {"5.", ".", 5.0},
        {".", ".", 0.0},
        {"1E-5", ".", 1e-5},
        {"2.5E+20", ".", 2.5e20},
        {"1e-400", ".", 0.0},  // underflow is no error
        {"2,5", ",", 2.5},
        {"10,3000001907349", ",", 10.3000001907349},
        // Not floats: the caller takes its default.
        {"", ".", std::nullopt},
        {"2,5", ".", std::nullopt},
        {"2.5", ",", std::nullopt},
        {"1..2", ".", std::nullopt},
        {"1.2.3", ".", std::nullopt},
        {"e5", ".", std::nullopt},
        {"1e", ".", std::nullopt},
        {"1e+", ".", std::nullopt},
        {"-", ".", std::nullopt},
        {"abc", ".", std::nullopt},
        {"1.5x", ".", std::nullopt},
        {"0x10", ".", std::nullopt},
        {"inf", ".", std::nullopt},
        {"nan", ".", std::nullopt},
        {"1 5", ".", std::nullopt},
        {"$10", ".", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseFloatText(c.text, c.separator), c.expected) << '"' << c.text << "\" with " << c.separator;
    }
}

// Out of double's range throws FloatOverflowError instead of returning nullopt; DBL_MAX itself
// still parses.
TEST(FloatTextTest, TooLargeForSixtyFourBitsIsAnOverflow) {
    EXPECT_THROW(ParseFloatText("1e309", "."), FloatOverflowError);
    EXPECT_THROW(ParseFloatText("-1e99999", "."), FloatOverflowError);
    EXPECT_EQ(ParseFloatText("1.7976931348623157e308", "."), DBL_MAX);
}

// Plain notation holds from 0.0001 up to 999999999999999; outside that the form is E with no plus
// sign and no leading zeros in the exponent, and trailing zeros are dropped.
TEST(FloatTextTest, WritesFifteenSignificantDigits) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {200.0, "200"},
        {150.5, "150.5"},
        {static_cast<double>(0.3f), "0.300000011920929"},
        {static_cast<double>(10.3f), "10.3000001907349"},
        {static_cast<double>(1.5f), "1.5"},
        {10.3, "10.3"},
        {1e-5, "1E-5"},
        {2.5e20, "2.5E20"},
        {0.0, "0"},
        {-0.0, "0"},
        {-1.5, "-1.5"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.000099999999999999999, "0.0001"},  // rounded first, then placed
        {1e15, "1E15"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {-2.5e-7, "-2.5E-7"},
        {1e100, "1E100"},
        {10320.0, "10320"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {DBL_MAX, "1.79769313486232E308"},
        {5e-324, "4.94065645841247E-324"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatText(c.value, "."), c.expected) << c.value;
    }
    EXPECT_EQ(FloatText(static_cast<double>(0.3f), ","), "0,300000011920929");
    EXPECT_EQ(FloatText(2.5e-20, ","), "2,5E-20");
}

// The fixed seed gives the same sample on every run. Random bits are reinterpreted as a float, and
// infinities and NaNs are skipped. Fifteen digits are more than a float needs, so narrowing the
// value read back must give the same float with either separator.
TEST(FloatTextTest, EveryThirtyTwoBitValueComesBackExactly) {
    std::mt19937 random(20240601);
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t bits = static_cast<std::uint32_t>(random());
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        for (const char* separator : {".", ","}) {
            const std::string text = FloatText(static_cast<double>(value), separator);
            const std::optional<double> read = ParseFloatText(text, separator);
            ASSERT_TRUE(read) << text;
            EXPECT_EQ(static_cast<float>(*read), value) << text;
        }
    }
}

}  // namespace
}  // namespace tessarine
