#pragma once

namespace tessarine {

class TfrmMain;

// The look of the colour-music layout, applied by hand over the off layout:
// groups enabled with black captions, channel edits in their channel colours,
// the chart black with its gradient, overload panels lime, level bars green,
// the save button enabled in yellow. Starts no capture and takes no snapshot.
void ApplyModeThreeLook(TfrmMain& frmMain);

// A falling spectrum in the bar and line series, and the level bars raised.
void FillChartWithSampleSpectrum(TfrmMain& frmMain);

}  // namespace tessarine
