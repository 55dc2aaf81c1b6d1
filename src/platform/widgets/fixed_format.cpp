#include "platform/widgets/fixed_format.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tessarine {
namespace {

// Enough fraction digits for the exact decimal expansion of any double.
constexpr int kExactFractionDigits = 1100;

// Adds one unit in the last place of a digit string; returns true on overflow.
bool IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

}  // namespace

QString FormatFixed(double value, int decimals, const QLocale& locale) {
    if (!std::isfinite(value)) return locale.toString(value);
    if (decimals < 0) decimals = 0;
    // glibc prints the exact expansion; rounding is done here, half away from zero.
    std::string exact(kExactFractionDigits + 400, '\0');
    const int length = std::snprintf(exact.data(), exact.size(), "%.*f", kExactFractionDigits, std::fabs(value));
    exact.resize(static_cast<std::size_t>(length));
    const std::size_t point = exact.find('.');
    std::string whole = exact.substr(0, point);
    std::string fraction = exact.substr(point + 1, static_cast<std::size_t>(decimals));
    if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        if (IncrementDigits(fraction) && IncrementDigits(whole)) whole.insert(whole.begin(), '1');
    }
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    QString text = QString::fromStdString(whole);
    if (decimals > 0) text += locale.decimalPoint() + QString::fromStdString(fraction);
    if (value < 0 && !zero) text.prepend(locale.negativeSign());
    return text;
}

QString FormatGeneral(double value, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits, as the general number format writes doubles.
    return plain.toString(value, 'g', 15);
}

bool ParseNumber(const QString& text, double& value, const QLocale& locale) {
    QLocale strict = locale;
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double parsed = strict.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace tessarine
