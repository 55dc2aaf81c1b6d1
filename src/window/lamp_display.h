#pragma once

#include <QString>

#include "lamp/lamp_status_report.h"
#include "ui_main_window.h"

namespace tessarine {

// What the window shows of the lamp while none is found: the status panels,
// the device labels and the LED. The "Автомат" caption keeps its colour.
void ShowLampNotFound(Ui::TfrmMain& ui);

// What it shows of a recognised lamp, from the lamp's own strings (empty
// when the lamp has none). Status panel 0 is left to the lamp's reports.
void ShowLampRecognised(Ui::TfrmMain& ui, const QString& serialNumber, const QString& product,
                        const QString& manufacturer);

// The lamp's input reports shown on the window: the firmware version in
// status panel 0, the levels on tbR..tbB (whose change handler sends each
// moved level on to the lamp), the colour-change delay in lblZad.
class WindowLampStatusDisplay final : public LampStatusDisplay {
public:
    explicit WindowLampStatusDisplay(Ui::TfrmMain& ui) : ui_(ui) {}

    void SetStatusPanelText(const QString& text) override;
    void SetLevelTrackBarPosition(Channel channel, int position) override;
    void SetDelayCaption(const QString& caption) override;

private:
    Ui::TfrmMain& ui_;
};

}  // namespace tessarine
