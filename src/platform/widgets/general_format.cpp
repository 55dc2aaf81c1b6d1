/*
 * Formats a double with fifteen significant digits in the locale, without group separators.
 */
#include "platform/widgets/general_format.h"

namespace tessarine {

QString FormatGeneral(double value, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', 15);
}

}  // namespace tessarine
