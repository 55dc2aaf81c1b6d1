#pragma once

#include "lamp/lamp_report_layout.h"
#include "state/shared_state.h"

#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessarine {

// Where the window shows what the lamp reports.
class LampStatusDisplay {
public:
    virtual ~LampStatusDisplay() = default;

    // Status panel 0.
    virtual void SetStatusPanelText(const QString& text) = 0;
    // tbR..tbB's Position. What a changed position sets off (storing the
    // level, sending a report) is the window's business.
    virtual void SetLevelTrackBarPosition(Channel channel, int position) = 0;
    // lblZad's Caption.
    virtual void SetDelayCaption(const QString& caption) = 0;
};

// " Версия ПО МК: 2.13": the full stop is fixed, whatever the locale.
QString LampVersionText(std::uint8_t major, std::uint8_t minor);

// The lamp's colour-change delay byte (units of 255 ms) in seconds, held as a
// 32-bit float and written "%3.2f" with the locale's separator, then " сек".
QString LampDelayCaption(std::uint8_t delayByte, const QLocale& locale = QLocale());

// Interprets one input report (`data` = the bytes after the report id): the
// firmware version goes to status panel 0 in every work mode; in work mode 1
// the four levels move tbR, tbY, tbG, tbB in that order and the delay goes to
// lblZad. A report with fewer than LampStatusReportDataLength bytes is not
// the lamp's status report and is ignored whole; nothing past `data` is ever read.
void InterpretLampStatusReport(const SharedState& state, std::span<const std::uint8_t> data, LampStatusDisplay& display,
                               const QLocale& locale = QLocale());

}  // namespace tessarine
