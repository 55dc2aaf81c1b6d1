#pragma once

#include <QLocale>
#include <QString>

namespace tessarine {

// A value with a fixed number of decimals, rounded half away from zero on the
// exact decimal expansion of the double, with the locale's decimal separator.
QString FormatFixed(double value, int decimals, const QLocale& locale = QLocale());

// The general number format: fifteen significant digits,
// no trailing zeros, the locale's decimal separator, no group separators.
QString FormatGeneral(double value, const QLocale& locale = QLocale());

// Reads a number written with the locale's decimal separator; false when the
// text is not a number.
bool ParseNumber(const QString& text, double& value, const QLocale& locale = QLocale());

}  // namespace tessarine
