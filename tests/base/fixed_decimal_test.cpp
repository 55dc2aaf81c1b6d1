/*
 * Checks FormatFixedDecimal and ParseFixedDecimal against fixed tables. Formatting rounds the
 * value's exact binary digits half away from zero. It left-pads with spaces to the given minimum
 * width, writes the locale's decimal separator and spells non-finite values as words. Parsing
 * accepts only that same separator. The last test ties the two together by formatting, parsing and
 * formatting again.
 */
#include "base/fixed_decimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessarine {
namespace {

// The C locale writes a dot as the decimal separator and the German one a comma, so the same value
// gives text that differs only in that character.
const QLocale kDot(QLocale::C);
const QLocale kComma(QLocale::German, QLocale::Germany);

TEST(FixedDecimalTest, RoundsTheStoredDigitsHalfAwayFromZero) {
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        // Delays held as 32-bit floats: their own digits decide, not the decimal intent.
        {0.255f, 2, "0.25"},    // 0.2549999952...
        {0.765f, 2, "0.76"},    // 0.7649999856...
        {19.125f, 2, "19.13"},  // an exact tie goes away from zero
        {65.025f, 2, "65.03"}, {0.0f, 2, "0.00"},     {1.0, 1, "1.0"},
        {0.125, 2, "0.13"},    {-0.125, 2, "-0.13"},  {2.5, 0, "  3"},  // padded to the width of 3
        {0.05, 1, "0.1"},                                               // 0.05000000000000000277...
        {0.15, 1, "0.1"},                                               // 0.14999999999999999444...
        {0.35, 1, "0.3"},                                               // 0.34999999999999997779...
        {9.96, 1, "10.0"},     {99.95, 1, "100.0"},                     // 99.950000000000002842...
        {-0.04, 1, "0.0"},                                              // rounds to zero: no sign
        {-2.25, 1, "-2.3"},    {1500.0, 1, "1500.0"}, {1e20, 1, "100000000000000000000.0"},
        {4.9e-324, 2, "0.00"},
    };
    // Every case uses width 3, so only the whole-number case "  3" is short enough to get padding.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixedDecimal(c.value, c.decimals, 3, kDot), QString::fromLatin1(c.expected))
            << c.value << " to " << c.decimals;
    }
}

TEST(FixedDecimalTest, WritesTheLocaleSeparatorAndPadsToTheWidth) {
    EXPECT_EQ(FormatFixedDecimal(0.255f, 2, 3, kComma), QStringLiteral("0,25"));
    EXPECT_EQ(FormatFixedDecimal(5.0, 1, 6, kDot), QStringLiteral("   5.0"));
    // The minus sign counts toward the width: "-5,0" is four characters, so two spaces bring it to
    // six.
    EXPECT_EQ(FormatFixedDecimal(-5.0, 1, 6, kComma), QStringLiteral("  -5,0"));
    EXPECT_EQ(FormatFixedDecimal(7.0, 0, 3, kDot), QStringLiteral("  7"));
}

TEST(FixedDecimalTest, NonFiniteValuesGetWords) {
    EXPECT_EQ(FormatFixedDecimal(std::numeric_limits<double>::quiet_NaN(), 1, 3, kDot), QStringLiteral("NAN"));
    EXPECT_EQ(FormatFixedDecimal(-std::numeric_limits<double>::infinity(), 1, 3, kDot), QStringLiteral("-INF"));
}

// A dot is refused under the comma locale. Surrounding blanks, a leading sign, a missing digit on
// either side of the separator and an exponent in either case are accepted, while a value beyond
// double's range such as 1e400 gives no result.
TEST(FixedDecimalTest, ParsesWithTheSameSeparator) {
    const struct {
        const char* text;
        const QLocale& locale;
        std::optional<double> expected;
    } cases[] = {
        {"0,25", kComma, 0.25},
        {"0.25", kComma, std::nullopt},
        {"0.25", kDot, 0.25},
        {" 12.5 ", kDot, 12.5},
        {"-3", kDot, -3.0},
        {"+3.", kDot, 3.0},
        {",5", kComma, 0.5},
        {"1e3", kDot, 1000.0},
        {"2,5E-1", kComma, 0.25},
        {"", kDot, std::nullopt},
        {".", kDot, std::nullopt},
        {"abc", kDot, std::nullopt},
        {"1.2.3", kDot, std::nullopt},
        {"1e", kDot, std::nullopt},
        {"1e400", kDot, std::nullopt},
        {"12 5", kDot, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseFixedDecimal(QString::fromLatin1(c.text), c.locale), c.expected) << c.text;
    }
}

// Values with more digits than one decimal only need to read back to text that formats the same
// way: 19.13 becomes "19,1", which parses to 19.1 and formats as "19,1" again.
TEST(FixedDecimalTest, FormattedTextReadsBackToTheRoundedValue) {
    for (double v : {0.0, 0.1, 2.5, 19.13, 999.9, 1000.0}) {
        const QString text = FormatFixedDecimal(v, 1, 3, kComma);
        const auto back = ParseFixedDecimal(text, kComma);
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        EXPECT_EQ(FormatFixedDecimal(*back, 1, 3, kComma), text);
    }
}

}  // namespace
}  // namespace tessarine
