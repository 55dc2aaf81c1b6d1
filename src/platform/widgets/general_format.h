#pragma once

#include <QLocale>
#include <QString>

namespace tessarine {

// The general number format: fifteen significant digits, no trailing zeros,
// the locale's decimal separator, no group separators.
QString FormatGeneral(double value, const QLocale& locale = QLocale());

}  // namespace tessarine
