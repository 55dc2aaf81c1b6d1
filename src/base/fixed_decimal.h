#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace tessarine {

// Fixed-point text such as "%3.1f" and "%3.2f": the exact decimal expansion
// of the value as stored, rounded half away from zero to `decimals` digits,
// with the locale's decimal separator, padded on the left with spaces to at
// least `minWidth` characters. A float is passed as is (it widens exactly),
// so a 32-bit value is formatted from its own digits: 0.255f shows "0.25".
// A result that rounds to zero carries no minus sign.
QString FormatFixedDecimal(double value, int decimals, int minWidth, const QLocale& locale = QLocale());

// Reads a number back from text written with the same separator: optional
// surrounding blanks, an optional sign, digits with at most one decimal
// separator, and an optional exponent. Empty when the text is not a number
// or does not fit a double.
std::optional<double> ParseFixedDecimal(const QString& text, const QLocale& locale = QLocale());

}  // namespace tessarine
