#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessarine {

// The text forms of the values in an INI file. The decimal separator is the
// user's locale's (UTF-8); no other character takes its place.

// Decimal digits, "-" before a negative value: 2000, -1, 0.
std::string IntegerText(std::int32_t value);

// "1" or "0".
std::string BooleanText(bool value);

// 15 significant digits, trailing zeros of the fraction dropped; positional
// from 0.0001 up to below 1E15 in magnitude, otherwise scientific (1E-5, 2.5E20).
std::string FloatText(double value, std::string_view decimalSeparator);

// "0x"/"0X" (text longer than two characters) or "$" and hexadecimal digits,
// taken as a 32-bit pattern; or optional blanks, an optional sign and decimal
// digits in the 32-bit range. Anything else is no integer.
std::optional<std::int32_t> ParseIntegerText(std::string_view text);

// Optional blanks, an optional sign, digits with at most one separator, an
// optional exponent, optional blanks. A magnitude beyond the 64-bit float
// raises FloatOverflowError; anything else that does not parse is no float.
std::optional<double> ParseFloatText(std::string_view text, std::string_view decimalSeparator);

}  // namespace tessarine
