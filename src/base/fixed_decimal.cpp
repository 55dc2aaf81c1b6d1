#include "base/fixed_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace tessarine {

namespace {

// Every finite double has at most 1074 binary fraction digits, hence at most
// 1074 decimal fraction digits: with this precision the digits are exact.
constexpr int kExactDoubleDecimals = 1074;
// Sign, 309 integer digits, point, fraction digits, and room to spare.
constexpr std::size_t kExactBufferSize = 1 + 309 + 1 + kExactDoubleDecimals + 16;

QString NonFiniteText(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

QString FormatFixedDecimal(double value, int decimals, int minWidth, const QLocale& locale) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    decimals = std::max(decimals, 0);

    std::array<char, kExactBufferSize> exact{};
    const auto [end, ec] = std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(value),
                                         std::chars_format::fixed, kExactDoubleDecimals);
    if (ec != std::errc()) {
        return NonFiniteText(value);  // cannot happen for a finite double
    }
    const std::string_view text(exact.data(), static_cast<std::size_t>(end - exact.data()));
    const std::size_t point = text.find('.');
    const std::string_view integerPart = text.substr(0, point);
    const std::string_view fraction = text.substr(point + 1);

    // The kept digits, integer and fraction together; the first dropped digit
    // decides, since half away from zero rounds up from exactly one half on.
    std::string digits(integerPart);
    digits.append(fraction.substr(0, static_cast<std::size_t>(decimals)));
    if (fraction[static_cast<std::size_t>(decimals)] >= '5') {
        IncrementDigits(digits);
    }
    const std::size_t integerLength = digits.size() - static_cast<std::size_t>(decimals);

    const bool negative = std::signbit(value) && digits.find_first_not_of('0') != std::string::npos;
    QString result;
    if (negative) {
        result += QLatin1Char('-');
    }
    result += QLatin1String(digits.data(), static_cast<qsizetype>(integerLength));
    if (decimals > 0) {
        result += locale.decimalPoint();
        result += QLatin1String(digits.data() + integerLength, decimals);
    }
    if (result.size() < minWidth) {
        result.prepend(QString(minWidth - result.size(), QLatin1Char(' ')));
    }
    return result;
}

std::optional<double> ParseFixedDecimal(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    const QString separator = locale.decimalPoint();

    // Rewrite into the plain form from_chars reads, checking the shape on the way.
    std::string plain;
    plain.reserve(static_cast<std::size_t>(trimmed.size()));
    qsizetype i = 0;
    const auto takeSign = [&] {
        if (i < trimmed.size() && (trimmed[i] == QLatin1Char('+') || trimmed[i] == QLatin1Char('-'))) {
            if (trimmed[i] == QLatin1Char('-')) {
                plain += '-';
            }
            ++i;
        }
    };
    const auto takeDigits = [&] {
        int count = 0;
        while (i < trimmed.size() && trimmed[i] >= QLatin1Char('0') && trimmed[i] <= QLatin1Char('9')) {
            plain += static_cast<char>(trimmed[i].unicode());
            ++i;
            ++count;
        }
        return count;
    };

    takeSign();
    int mantissaDigits = takeDigits();
    if (!separator.isEmpty() && trimmed.mid(i, separator.size()) == separator) {
        plain += '.';
        i += separator.size();
        mantissaDigits += takeDigits();
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (i < trimmed.size() && (trimmed[i] == QLatin1Char('e') || trimmed[i] == QLatin1Char('E'))) {
        plain += 'e';
        ++i;
        takeSign();
        if (takeDigits() == 0) {
            return std::nullopt;
        }
    }
    if (i != trimmed.size()) {
        return std::nullopt;
    }

    double value = 0;
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace tessarine
