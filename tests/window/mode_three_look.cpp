/*
 * Puts the window into the colour-music look by hand: DisableAllControls first, then groups,
 * channel edits, chart, overload panels, level bars and the save button are enabled or recoloured.
 * FillChartWithSampleSpectrum only fills the chart and level bars with a made-up spectrum.
 */
#include "window/mode_three_look.h"

#include <cmath>
#include <initializer_list>

#include "platform/widgets/win_color.h"
#include "window/main_window.h"
#include "window/subrout.h"

namespace tessarine {
namespace {

void EnableInBlack(std::initializer_list<QWidget*> groups) {
    for (QWidget* group : groups) {
        group->setEnabled(true);
        SetFontColor(group, clBlack);
    }
}

void Enable(std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) control->setEnabled(true);
}

// Colours follow list position (red, yellow, lime, blue), repeating after four, so edits must be
// passed in R, Y, G, B order.
void EnableInChannelColours(std::initializer_list<SpinEdit*> edits) {
    const WinColor colours[] = {clRed, clYellow, clLime, clBlue};
    int i = 0;
    for (SpinEdit* edit : edits) {
        edit->setEnabled(true);
        edit->setColor(colours[i++ % 4]);
    }
}

}  // namespace

void ApplyModeThreeLook(TfrmMain& frmMain) {
    Ui::TfrmMain& ui = frmMain.ui();
    DisableAllControls(frmMain);
    EnableInBlack(
        {ui.gbMashtab, ui.rgTip, ui.rgUsred, ui.gbSpad, ui.gbNoise, ui.gbDjitter, ui.gbUs, ui.gbF, ui.gbFon, ui.gbAll});
    Enable({ui.seChXot, ui.seChXdo, ui.seChYot, ui.seChYdo, ui.seZ, ui.cbZ, ui.seDjitter, ui.cbDjitter, ui.tbZadF,
            ui.lblZadF, ui.bAll, ui.lblPer1, ui.lblPer2, ui.tbPer});
    SetFontColor(ui.lblX, clBlack);
    SetFontColor(ui.lblY, clBlack);
    EnableInChannelColours({ui.seNoiseR, ui.seNoiseY, ui.seNoiseG, ui.seNoiseB});
    EnableInChannelColours({ui.bR, ui.bY, ui.bG, ui.bB});
    // Minimum then maximum edit per channel.
    for (auto [low, high, colour] :
         {std::tuple{ui.seMinR, ui.seMaxR, clRed}, std::tuple{ui.seMinY, ui.seMaxY, clYellow},
          std::tuple{ui.seMinG, ui.seMaxG, clLime}, std::tuple{ui.seMinB, ui.seMaxB, clBlue}}) {
        for (SpinEdit* edit : {low, high}) {
            edit->setEnabled(true);
            edit->setColor(colour);
        }
    }
    EnableInChannelColours({ui.seFR, ui.seFY, ui.seFG, ui.seFB});
    ui.Ch2->setColor(clBlack);
    ui.Ch2->setGradientVisible(true);
    // Overload panels turn lime and level bars green; FillChartWithSampleSpectrum later turns pnR
    // red.
    for (ColorPanel* panel : {ui.pnR, ui.pnY, ui.pnG, ui.pnB}) panel->setColor(clLime);
    for (GradientProgressBar* bar : {ui.BarR, ui.BarY, ui.BarG, ui.BarB}) bar->setColor(clGreen);
    ui.cmdSave->setEnabled(true);
    SetFontColor(ui.cmdSave, clYellow);
}

void FillChartWithSampleSpectrum(TfrmMain& frmMain) {
    Ui::TfrmMain& ui = frmMain.ui();
    ui.Ch2->bottomAxis().setMinimum(0);
    ui.Ch2->bottomAxis().setMaximum(10000);
    ui.Ch2->leftAxis().setMinimum(0);
    ui.Ch2->leftAxis().setMaximum(1000);
    // 22050/1024 gives about 21.53 Hz per bin, so bins 0 to 512 reach 11025 Hz, past the 10000
    // axis maximum set above.
    constexpr double kBinWidth = 22050.0 / 1024.0;
    for (int bin = 0; bin <= 512; ++bin) {
        const double hz = bin * kBinWidth;
        // The envelope falls from 900 at 0 Hz; at bin 100 (about 2153 Hz) it is 900·e^-1.196 ≈
        // 272. The cosine ripple keeps the factor between 0.2 and 1, so level is never negative.
        const double level = 900.0 * std::exp(-hz / 1800.0) * (0.6 + 0.4 * std::cos(bin * 0.37) * std::cos(bin * 0.11));
        ui.Ch2->addPoint(0, hz, std::abs(level));
        ui.Ch2->addPoint(1, hz, std::abs(level) * 0.8);
    }
    ui.Ch2->queueReplot();
    // This gives positions 230, 175, 120 and 65 for R, Y, G and B.
    int level = 230;
    for (GradientProgressBar* bar : {ui.BarR, ui.BarY, ui.BarG, ui.BarB}) {
        bar->setPosition(level);
        level -= 55;
    }
    ui.pnR->setColor(clRed);
}

}  // namespace tessarine
