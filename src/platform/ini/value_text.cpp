/*
 * Turns 32-bit integers, booleans and doubles into INI value text and parses such text back.
 * Floats are written from a 15-significant-digit scientific rendering, laid out either
 * positionally or with an E exponent, using the caller's decimal separator. Parsing rewrites float
 * text into a "."-separated form and converts it under the C locale, so the process locale never
 * alters the result. Integers parse either as decimal with range checks or as hexadecimal bit
 * patterns.
 */
#include "platform/ini/value_text.h"

#include "base/app_error.h"
#include "base/numeric_rules.h"

#include <locale.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tessarine {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accumulates in 64 bits and fails as soon as the value passes 0xFFFFFFFF, so leading zeros are
// harmless but a ninth significant digit is not; the value goes to Low32 as a 64-bit number.
std::optional<std::int32_t> ParseHexPattern(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return Low32(static_cast<std::int64_t>(value));
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Empty text, blanks alone, or a sign with no digits is no integer; blanks after the digits
    // fail as non-digits.
    if (i == text.size()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        magnitude = magnitude * 10 + (text[i] - '0');
        // Magnitudes up to 2147483648 are let through so that "-2147483648" fits; "2147483648"
        // itself is then refused by the positive check below.
        if (magnitude > 2147483648LL) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Conversion of the normalised text with "." whatever the process locale is.
double CLocaleStrtod(const std::string& text) {
    // The C locale object is made once and reused, so strtod_l reads "." whatever setlocale has
    // chosen.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    errno = 0;
    const double value = strtod_l(text.c_str(), nullptr, cLocale);
    // Only overflow to infinity throws; ERANGE from underflow returns the tiny or zero result as
    // it is.
    if (errno == ERANGE && std::isinf(value)) {
        throw FloatOverflowError();
    }
    return value;
}

}  // namespace

std::string IntegerText(std::int32_t value) { return std::to_string(value); }

std::string BooleanText(bool value) { return value ? "1" : "0"; }

std::string FloatText(double value, std::string_view decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Both +0 and -0 give "0", before the sign is looked at.
    if (value == 0) return "0";

    // d.dddddddddddddde[+-]x: the value rounded to 15 significant digits.
    char buffer[64];
    // Precision 14 in scientific form gives 15 significant digits: 1234.5 becomes
    // "1.23450000000000e+03", so digits is "123450000000000" and exponent is 3, and the trim below
    // leaves "12345".
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t ePos = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, ePos)) {
        if (IsDigit(c)) digits += c;
    }
    int exponent = 0;
    std::string_view exponentText = scientific.substr(ePos + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent < 15) {
        if (exponent >= 0) {
            // With exponent 3, there are 4 integer digits: "1234", then the separator and "5". For
            // 2000, digits "2" is padded to "2000" and no separator follows.
            const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() < integerDigits) digits.append(integerDigits - digits.size(), '0');
            text += digits.substr(0, integerDigits);
            if (digits.size() > integerDigits) {
                text += decimalSeparator;
                text += digits.substr(integerDigits);
            }
        } else {
            // For 0.00012, the exponent is -4 and digits is "12": "0", the separator, three zeros,
            // then "12".
            text += "0";
            text += decimalSeparator;
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        }
    } else {
        // Scientific form: 2.5e20 gives "2.5E20", and 1e-5 gives "1E-5", since std::to_string
        // writes the minus sign.
        text += digits.front();
        if (digits.size() > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent);
    }
    return text;
}

std::optional<std::int32_t> ParseIntegerText(std::string_view text) {
    // Plain "0x" is not long enough, so it falls to ParseDecimal and fails there; a lone "$" fails
    // on empty digits; hex forms allow no blanks.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return ParseHexPattern(text.substr(2));
    }
    if (!text.empty() && text[0] == '$') {
        return ParseHexPattern(text.substr(1));
    }
    return ParseDecimal(text);
}

std::optional<double> ParseFloatText(std::string_view text, std::string_view decimalSeparator) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;

    std::string normalised;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        normalised += text[i];
        ++i;
    }
    bool anyDigit = false;
    bool separatorSeen = false;
    std::string mantissa;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            mantissa += text[i];
            anyDigit = true;
            ++i;
        } else if (!separatorSeen && !decimalSeparator.empty() && text.substr(i).starts_with(decimalSeparator)) {
            mantissa += '.';
            separatorSeen = true;
            i += decimalSeparator.size();
        } else {
            break;
        }
    }
    // A lone sign or empty text fails, but a lone separator passes and converts "0.0" to zero.
    if (!anyDigit && !separatorSeen) return std::nullopt;
    // Zeros around the mantissa make ".", "5." and ".5" convert alike.
    normalised += "0" + mantissa + (separatorSeen ? "0" : "");

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        normalised += 'e';
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) normalised += text[i++];
        const std::size_t firstDigit = i;
        while (i < text.size() && IsDigit(text[i])) normalised += text[i++];
        // An "e" needs at least one digit after its optional sign, so "1e" and "1e+" are no float.
        if (i == firstDigit) return std::nullopt;
    }
    while (i < text.size() && IsBlank(text[i])) ++i;
    // Only blanks may follow the number.
    if (i != text.size()) return std::nullopt;
    return CLocaleStrtod(normalised);
}

}  // namespace tessarine
