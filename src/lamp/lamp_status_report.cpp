/*
 * Turns the lamp's input report into window text: the version line and delay caption are formatted
 * here, and InterpretLampStatusReport sends them, with the four levels, to a LampStatusDisplay,
 * checked first by report length and then by work mode.
 */
#include "lamp/lamp_status_report.h"

#include "base/fixed_decimal.h"
#include "lamp/lamp_time_unit.h"

namespace tessarine {

QString LampVersionText(std::uint8_t major, std::uint8_t minor) {
    return QStringLiteral(" Версия ПО МК: ") + QString::number(major) + QLatin1Char('.') + QString::number(minor);
}

QString LampDelayCaption(std::uint8_t delayByte, const QLocale& locale) {
    // For example, a delay byte of 4 is 4 * 255 / 1000 = 1.02 s, shown as "1.02 сек" or "1,02 сек"
    // depending on the locale.
    return FormatFixedDecimal(LampUnitsInSeconds(delayByte), 2, 3, locale) + QStringLiteral(" сек");
}

void InterpretLampStatusReport(const SharedState& state, std::span<const std::uint8_t> data, LampStatusDisplay& display,
                               const QLocale& locale) {
    if (data.size() < LampStatusReportDataLength) {
        return;
    }
    display.SetStatusPanelText(LampVersionText(data[LampStatusByte::VersionMajor], data[LampStatusByte::VersionMinor]));
    // Outside ModeAuto the track bars and lblZad are left as they are.
    if (state.WorkMode != ModeAuto) {
        return;
    }
    for (Channel channel : AllChannels) {
        display.SetLevelTrackBarPosition(channel, data[LampStatusLevelByteOf(channel)]);
    }
    display.SetDelayCaption(LampDelayCaption(data[LampStatusByte::Delay], locale));
}

}  // namespace tessarine
