#pragma once

#include "base/colors.h"
#include "state/shared_state.h"

namespace Ui {
class TfrmMain;
}

namespace tessarine {

class ColorPanel;
class ColorTrackBar;
class DigitDisplay;
class GradientProgressBar;
class SpinEdit;

// The gradient of a track bar, which its digit display shares, and the
// colour of its arrow.
struct TrackBarColors {
    WinColor from;
    WinColor to;
    WinColor arrow;
};

// One channel's controls on the form, named as the form names them without
// the channel's letter, and the colours the layouts give them.
struct ChannelControls {
    SpinEdit* seNoise;         // the noise threshold
    SpinEdit* b;               // the gain
    SpinEdit* seMin;           // the band's lower edge
    SpinEdit* seMax;           // the band's upper edge
    SpinEdit* seF;             // the background colour
    ColorTrackBar* tb;         // the manual level
    DigitDisplay* ed;          // tb's display
    GradientProgressBar* Bar;  // the level bar
    ColorPanel* pn;            // the overload panel
    // The channel edits' field colour while enabled, and the colour of their
    // text where they have a font of their own.
    WinColor field;
    WinColor text;
    TrackBarColors trackBar;
};

// The channel's row of the table.
ChannelControls ControlsOf(Ui::TfrmMain& ui, Channel channel);

}  // namespace tessarine
