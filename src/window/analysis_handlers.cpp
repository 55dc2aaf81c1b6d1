#include "base/numeric_rules.h"
#include "window/axis_limits.h"
#include "window/channel_settings.h"
#include "window/main_window.h"
#include "window/setting_conversions.h"

// The analysis settings follow their edits at once; the block analysis picks
// them up from the next block. None of these handlers looks at the work mode
// or sends a report: the lamp sees the effect in the next block's channels.
// A handler shared by several edits tests Sender against every member in turn
// and does not stop at the match.

namespace tessarine {

void TfrmMain::seNoiseRChange(QObject* Sender) {
    StoreSenderEdit(*this, Sender, &ChannelControls::seNoise, StoreNoise);
}

// The chart refuses a limit that crosses the other one and raises its error to
// the error box; the variable and the flag keep the new value.
void TfrmMain::seChXotChange(QObject* Sender) {
    for (const AxisLimitEdit& end : AxisLimitEdits(ui())) {
        if (Sender == end.edit) ApplyAxisLimit(State(), end);
    }
}

void TfrmMain::seZChange(QObject* /*Sender*/) { State().DecayDelay = NarrowToFloat(ui().seZ->value()); }

// Sender is one edit, so testing the lower edges before the upper ones
// changes nothing.
void TfrmMain::seMinRChange(QObject* Sender) {
    StoreSenderEdit(*this, Sender, &ChannelControls::seMin, StoreBandMin);
    StoreSenderEdit(*this, Sender, &ChannelControls::seMax, StoreBandMax);
}

void TfrmMain::bRChange(QObject* Sender) { StoreSenderEdit(*this, Sender, &ChannelControls::b, StoreGain); }

void TfrmMain::tbPerChange(QObject* /*Sender*/) { State().OverloadLevel = OverloadLevelOfPercent(ui().tbPer->value()); }

void TfrmMain::seDjitterChange(QObject* /*Sender*/) { State().Jitter = NarrowToFloat(ui().seDjitter->value()); }

void TfrmMain::bAllChange(QObject* /*Sender*/) { State().Brightness = NarrowToFloat(ui().bAll->value()); }

}  // namespace tessarine
