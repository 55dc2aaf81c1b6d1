#pragma once

#include <QString>

#include "lamp/lamp_link_view.h"
#include "ui_main_window.h"

namespace tessarine {

class TfrmMain;

// What the window shows of the lamp while none is found: the status panels,
// the device labels and the LED. The "Автомат" caption keeps its colour.
void ShowLampNotFound(Ui::TfrmMain& ui);

// What it shows of a recognised lamp, from the lamp's own strings (empty
// when the lamp has none). Status panel 0 is left to the lamp's reports.
void ShowLampRecognised(Ui::TfrmMain& ui, const QString& serialNumber, const QString& product,
                        const QString& manufacturer);

// The lamp link as the window shows it. The lamp's input reports show the
// firmware version in status panel 0, the levels on tbR..tbB (whose change
// handler sends each moved level on to the lamp), the colour-change delay in
// lblZad. The form's controls need to exist only once the link shows something.
class WindowLampView final : public LampLinkView {
public:
    WindowLampView(TfrmMain& frmMain, Ui::TfrmMain& ui) : frmMain_(frmMain), ui_(ui) {}

    void ShowLampNotFound() override;
    void ShowLampRecognised(const QString& serialNumber, const QString& product, const QString& manufacturer) override;
    void TurnAutoCaptionRed() override;
    void DisableAllControls() override;

    void SetStatusPanelText(const QString& text) override;
    void SetLevelTrackBarPosition(Channel channel, int position) override;
    void SetDelayCaption(const QString& caption) override;

private:
    TfrmMain& frmMain_;
    Ui::TfrmMain& ui_;
};

}  // namespace tessarine
