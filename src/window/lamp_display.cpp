/*
 * Shows the lamp link's state in the window. The free functions write the status bar panels, the
 * device labels and the LED, and WindowLampView passes each LampLinkView call on to them or to a
 * single control. Panel 0 holds the firmware version, panel 1 the connection text and panel 2 the
 * serial number.
 */
#include "window/lamp_display.h"

#include "platform/widgets/win_color.h"
#include "window/channel_controls.h"
#include "window/subrout.h"

namespace tessarine {

void ShowLampNotFound(Ui::TfrmMain& ui) {
    ui.StatusBar->setPanelText(1, QStringLiteral(" Не найдено HID устройство"));
    // Both device labels are emptied, so a lamp that has gone leaves no old name behind.
    ui.lblPRD->clear();
    ui.lblMAN->clear();
    ui.LED1->setStatus(false);
    ui.StatusBar->setPanelText(0, QStringLiteral(" Версия ПО МК: ?"));
    ui.StatusBar->setPanelText(2, QStringLiteral(" Серийный номер: ?"));
}

void ShowLampRecognised(Ui::TfrmMain& ui, const QString& serialNumber, const QString& product,
                        const QString& manufacturer) {
    ui.StatusBar->setPanelText(1, QStringLiteral(" Устройство подключено"));
    ui.StatusBar->setPanelText(2, QStringLiteral(" Серийный номер: ") + serialNumber);
    ui.LED1->setStatus(true);
    ui.lblPRD->setText(product);
    ui.lblMAN->setText(QLatin1Char('"') + manufacturer + QLatin1Char('"'));
}

// Qualified so that it reaches the free function rather than calling this member again.
void WindowLampView::ShowLampNotFound() { tessarine::ShowLampNotFound(ui_); }

void WindowLampView::ShowLampRecognised(const QString& serialNumber, const QString& product,
                                        const QString& manufacturer) {
    tessarine::ShowLampRecognised(ui_, serialNumber, product, manufacturer);
}

// Only the Auto button's caption changes; nothing in this file turns it back.
void WindowLampView::TurnAutoCaptionRed() { SetFontColor(ui_.cmdAvt, clRed); }

// Qualified so that it reaches the free function, which is given the whole window rather than just
// its form.
void WindowLampView::DisableAllControls() { tessarine::DisableAllControls(frmMain_); }

void WindowLampView::SetStatusPanelText(const QString& text) { ui_.StatusBar->setPanelText(0, text); }

void WindowLampView::SetLevelTrackBarPosition(Channel channel, int position) {
    ControlsOf(ui_, channel).tb->setPosition(position);
}

void WindowLampView::SetDelayCaption(const QString& caption) { ui_.lblZad->setText(caption); }

}  // namespace tessarine
