#pragma once

namespace tessarine {

// The four switches the analysis reads from their controls at every block;
// no variable of the shared state mirrors them. Defaults are the controls'
// design values.
struct AnalysisSwitches {
    bool DecayOn = true;    // cbZ.Checked
    int ChartType = 0;      // rgTip.ItemIndex: 0 bars, 1 line, 2 both, anything else none
    int BandValueKind = 0;  // rgUsred.ItemIndex: 0 band maximum, anything else band mean
    bool JitterOn = false;  // cbDjitter.Checked
};

// rgTip's items.
inline constexpr int ChartTypeBars = 0;
inline constexpr int ChartTypeLine = 1;
inline constexpr int ChartTypeBoth = 2;

// rgUsred's items.
inline constexpr int BandValueMaximum = 0;
inline constexpr int BandValueMean = 1;

}  // namespace tessarine
