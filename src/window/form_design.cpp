#include "window/form_design.h"

#include <QFont>
#include <QRadioButton>
#include <QWidget>
#include <initializer_list>
#include <utility>

#include "platform/widgets/win_color.h"
#include "ui_main_window.h"
#include "window/channel_controls.h"

namespace tessarine {
namespace {

// The form is laid out in pixels, so its fonts are sized in pixels too: 11 px is
// the 8 point of the design at 96 dpi, 13 px its 10 point. "MS Sans Serif" is a
// Windows bitmap font; where it is missing a condensed sans serif keeps the
// numbers inside the narrow edits, and any sans serif is the last resort.
constexpr int kFormFontPixels = 11;
constexpr int kLargeFontPixels = 13;

QFont FormFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kFormFontPixels);
    return font;
}

void ApplyDialogFrame(QWidget& window) {
    // A fixed dialog frame: system menu and close box, no minimise or maximise box.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(1062, 699);
    window.move(369, 97);
}

void ApplyFonts(QWidget& window, Ui::TfrmMain& ui) {
    window.setFont(FormFont());

    QFont axis_letter = FormFont();
    axis_letter.setPixelSize(kLargeFontPixels);
    ui.lblX->setFont(axis_letter);
    ui.lblY->setFont(axis_letter);

    QFont lamp_name = FormFont();
    lamp_name.setBold(true);
    ui.lblMAN->setFont(lamp_name);
    ui.lblPRD->setFont(lamp_name);
}

// Controls with a font of their own keep these text colours whatever colour
// their group's font takes later. The channel edits take their channel's
// text colour, except that the band edits of the channels with black text
// keep their group's font.
void ApplyOwnFontColors(Ui::TfrmMain& ui) {
    for (Channel channel : AllChannels) {
        const ChannelControls controls = ControlsOf(ui, channel);
        for (QWidget* edit : {controls.seNoise, controls.b, controls.seF}) SetFontColor(edit, controls.text);
        if (controls.text != clBlack) {
            for (QWidget* edit : {controls.seMin, controls.seMax}) SetFontColor(edit, controls.text);
        }
    }
    const std::initializer_list<std::pair<QWidget*, WinColor>> own = {
        {ui.lblX, clWindowText}, {ui.lblY, clWindowText}, {ui.lblMAN, clNavy},    {ui.lblPRD, clNavy},
        {ui.cmdOff, clBlack},    {ui.cmdAvt, clBlack},    {ui.cmdRuc, clBlack},   {ui.cmdCmu, clBlack},
        {ui.cmdTime, clBlack},   {ui.cmdOpen, clYellow},  {ui.cmdSave, clYellow}, {ui.cmdExit, clYellow},
    };
    for (const auto& [control, color] : own) SetFontColor(control, color);
}

// The form takes the edit itself out of the Tab order; the inner field that
// takes its focus must follow, or Tab would still stop there.
void LeaveOutOfTabOrder(QWidget* control) {
    for (QWidget* w = control; w != nullptr; w = w->focusProxy()) {
        w->setFocusPolicy(Qt::ClickFocus);
        if (w->focusProxy() == w) break;
    }
}

void ApplyItemTooltips(Ui::TfrmMain& ui) {
    for (int i = 0; i < ui.rgPer->items().size(); ++i) ui.rgPer->itemButton(i)->setToolTip(ui.rgPer->toolTip());
}

}  // namespace

void ApplyFormDesign(QWidget& window, Ui::TfrmMain& ui) {
    ApplyDialogFrame(window);
    ApplyFonts(window, ui);
    ApplyOwnFontColors(ui);
    LeaveOutOfTabOrder(ui.seFG);
    ApplyItemTooltips(ui);
}

}  // namespace tessarine
