#include "lamp/lamp_status_report.h"

#include "base/fixed_decimal.h"
#include "base/numeric_rules.h"

namespace tessarine {

namespace {

// Data byte positions.
constexpr std::size_t kLevelR = 0;
constexpr std::size_t kDelay = 4;
constexpr std::size_t kVersionMajor = 5;
constexpr std::size_t kVersionMinor = 6;

}  // namespace

QString LampVersionText(std::uint8_t major, std::uint8_t minor) {
    return QStringLiteral(" Версия ПО МК: ") + QString::number(major) + QLatin1Char('.') + QString::number(minor);
}

QString LampDelayCaption(std::uint8_t delayByte, const QLocale& locale) {
    const float seconds = NarrowToFloat(static_cast<long double>(delayByte * 255) / 1000.0L);
    return FormatFixedDecimal(seconds, 2, 3, locale) + QStringLiteral(" сек");
}

void InterpretLampStatusReport(const SharedState& state, std::span<const std::uint8_t> data, LampStatusDisplay& display,
                               const QLocale& locale) {
    if (data.size() < LampStatusReportDataLength) {
        return;
    }
    display.SetStatusPanelText(LampVersionText(data[kVersionMajor], data[kVersionMinor]));
    if (state.WorkMode != ModeAuto) {
        return;
    }
    for (std::size_t i = 0; i < AllChannels.size(); ++i) {
        display.SetLevelTrackBarPosition(AllChannels[i], data[kLevelR + i]);
    }
    display.SetDelayCaption(LampDelayCaption(data[kDelay], locale));
}

}  // namespace tessarine
