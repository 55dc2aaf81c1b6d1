#include <QWidget>
#include <initializer_list>

#include "platform/widgets/win_color.h"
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

void DisableWithField(std::initializer_list<SpinEdit*> edits, WinColor field) {
    for (SpinEdit* edit : edits) {
        edit->setEnabled(false);
        edit->setColor(field);
    }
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
    for (GradientProgressBar* bar : {ui.BarR, ui.BarY, ui.BarG, ui.BarB}) bar->setPosition(0);

    DisableAndGrey(ui.gbMashtab);
    Disable({ui.seChXot, ui.seChXdo, ui.seChYot, ui.seChYdo});
    SetFontColor(ui.lblX, clGray);
    SetFontColor(ui.lblY, clGray);
    DisableAndGrey(ui.rgTip);
    DisableAndGrey(ui.rgUsred);
    DisableAndGrey(ui.gbSpad);
    Disable({ui.seZ, ui.cbZ});
    DisableAndGrey(ui.gbNoise);
    DisableWithField({ui.seNoiseR, ui.seNoiseY, ui.seNoiseG, ui.seNoiseB}, clBtnFace);
    ui.Ch2->setColor(clGray);
    ui.Ch2->setGradientVisible(false);
    DisableAndGrey(ui.gbDjitter);
    Disable({ui.seDjitter, ui.cbDjitter});
    DisableAndGrey(ui.gbUs);
    DisableWithField({ui.bR, ui.bY, ui.bG, ui.bB}, clBtnFace);
    DisableAndGrey(ui.gbF);
    DisableWithField({ui.seMinR, ui.seMaxR, ui.seMinY, ui.seMaxY, ui.seMinG, ui.seMaxG, ui.seMinB, ui.seMaxB},
                     clBtnFace);
    DisableAndGrey(ui.gbFon);
    Disable({ui.tbZadF, ui.lblZadF});
    DisableWithField({ui.seFR, ui.seFY, ui.seFG, ui.seFB}, clBtnFace);
    Disable({ui.bAll});
    DisableAndGrey(ui.gbAll);
    for (ColorPanel* panel : {ui.pnR, ui.pnY, ui.pnG, ui.pnB}) panel->setColor(clBtnFace);
    for (GradientProgressBar* bar : {ui.BarR, ui.BarY, ui.BarG, ui.BarB}) bar->setColor(clBtnFace);
    Disable({ui.lblPer1, ui.lblPer2, ui.tbPer});
    Disable({ui.lblLamp});
    GreyTrackBar(ui.tbR, ui.edR);
    GreyTrackBar(ui.tbY, ui.edY);
    GreyTrackBar(ui.tbG, ui.edG);
    GreyTrackBar(ui.tbB, ui.edB);
    GreyTrackBar(ui.tbT, ui.edT);
    DisableAndGrey(ui.rgZad);
    Disable({ui.lblZad1, ui.lblZad2, ui.spMax, ui.spMin});
    // The delay display's group and label stay enabled, only greyed.
    SetFontColor(ui.gbZad, clGray);
    SetFontColor(ui.lblZad, clGray);
    DisableAndGrey(ui.cmdSave);
}

}  // namespace tessarine
