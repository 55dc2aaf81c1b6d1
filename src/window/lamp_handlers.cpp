#include "window/channel_settings.h"
#include "window/main_window.h"
#include "window/setting_conversions.h"

// The lamp settings follow their controls and, all but the background colour,
// go to the lamp at once in one report, whatever the work mode. A handler shared
// by several controls tests Sender against every member in turn and does not
// stop at the match.

namespace tessarine {

void TfrmMain::tbZadFChange(QObject* /*Sender*/) {
    State().BackDelay = NearestLow16(ui().tbZadF->value());
    SendUSB();
}

// The background colour reaches the lamp with the next report.
void TfrmMain::seFRChange(QObject* Sender) { StoreSenderEdit(*this, Sender, &ChannelControls::seF, StoreBack); }

void TfrmMain::tbRPosChange(QObject* Sender) {
    for (Channel channel : AllChannels) {
        const ChannelControls controls = ControlsOf(ui(), channel);
        if (Sender != controls.tb) continue;
        StoreLamp(State(), channel, *controls.tb);
        controls.ed->setValue(State().*FieldsOf(channel).Lamp);
    }
    if (Sender == ui().tbT) {
        // The lamp counts the step in units of 255 ms; the display shows seconds.
        State().TimeStep = ui().tbT->position();
        ui().edT->setValue(TimeStepSecondsShown(ui().tbT->position()));
    }
    SendUSB();
}

// Keeps the least Auto-mode delay below the greatest. A corrective write that
// changes an edit runs this handler again, nested, with that edit as Sender;
// each run sends its own report, the innermost first, and stores its own delay
// only after the runs nested in it have returned.
void TfrmMain::spMaxChange(QObject* Sender) {
    SpinEdit& spMax = *ui().spMax;
    SpinEdit& spMin = *ui().spMin;
    if (Sender == &spMax) {
        if (spMax.value() <= spMin.value()) {
            spMin.setValue(spMax.value() - 1);
            if (spMin.value() <= 1) {
                spMin.setValue(1);
                spMax.setValue(2);
            }
        }
        State().DelayMax = NearestLow16(spMax.value());
    }
    if (Sender == &spMin) {
        if (spMin.value() >= spMax.value()) {
            spMax.setValue(spMin.value() + 1);
            if (spMax.value() >= 255) {
                spMax.setValue(255);
                spMin.setValue(spMax.value() - 1);
            }
        }
        State().DelayMin = NearestLow16(spMin.value());
    }
    SendUSB();
}

}  // namespace tessarine
