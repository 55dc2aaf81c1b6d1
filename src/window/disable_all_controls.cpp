#include <QWidget>
#include <initializer_list>

#include "platform/widgets/win_color.h"
#include "window/analysis_controls.h"
#include "window/channel_controls.h"
#include "window/main_window.h"
#include "window/subrout.h"

namespace tessarine {
namespace {

void Disable(std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) control->setEnabled(false);
}

void DisableAndGrey(QWidget* container) {
    container->setEnabled(false);
    SetFontColor(container, clGray);
}

void GreyTrackBar(ColorTrackBar* bar, DigitDisplay* display) {
    bar->setEnabled(false);
    bar->setColorFrom(clBtnFace);
    bar->setColorTo(clBtnFace);
    bar->setArrowColor(clGray);
    display->setGradientFromColor(clBtnFace);
    display->setGradientToColor(clBtnFace);
}

}  // namespace

// Row by row as the off layout lists them; none of these settings runs a
// handler, so only the result is seen, but the order is kept all the same.
void DisableAllControls(TfrmMain& frmMain) {
    Ui::TfrmMain& ui = frmMain.ui();

    for (int series = 0; series < SpectrumChart::kSeriesCount; ++series) ui.Ch2->clearSeries(series);
    for (Channel channel : AllChannels) ControlsOf(ui, channel).Bar->setPosition(0);

    SetAnalysisControlsEnabled(ui, false);
    Disable({ui.lblLamp});
    for (Channel channel : AllChannels) {
        const ChannelControls controls = ControlsOf(ui, channel);
        GreyTrackBar(controls.tb, controls.ed);
    }
    GreyTrackBar(ui.tbT, ui.edT);
    DisableAndGrey(ui.rgZad);
    Disable({ui.lblZad1, ui.lblZad2, ui.spMax, ui.spMin});
    // The delay display's group and label stay enabled, only greyed.
    SetFontColor(ui.gbZad, clGray);
    SetFontColor(ui.lblZad, clGray);
    DisableAndGrey(ui.cmdSave);
}

}  // namespace tessarine
