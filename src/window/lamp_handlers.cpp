#include <array>
#include <cstdint>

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
void TfrmMain::seFRChange(QObject* Sender) {
    struct Member {
        SpinEdit* edit;
        std::int32_t SharedState::*back;
    };
    const std::array<Member, 4> members{{
        {ui().seFR, &SharedState::BackR},
        {ui().seFY, &SharedState::BackY},
        {ui().seFG, &SharedState::BackG},
        {ui().seFB, &SharedState::BackB},
    }};
    for (const auto& member : members) {
        if (Sender == member.edit) State().*member.back = NearestInt32(member.edit->value());
    }
}

void TfrmMain::tbRPosChange(QObject* Sender) {
    struct Level {
        ColorTrackBar* bar;
        std::int32_t SharedState::*lamp;
        DigitDisplay* display;
    };
    const std::array<Level, 4> levels{{
        {ui().tbR, &SharedState::LampR, ui().edR},
        {ui().tbY, &SharedState::LampY, ui().edY},
        {ui().tbG, &SharedState::LampG, ui().edG},
        {ui().tbB, &SharedState::LampB, ui().edB},
    }};
    for (const auto& level : levels) {
        if (Sender != level.bar) continue;
        State().*level.lamp = level.bar->position();
        level.display->setValue(State().*level.lamp);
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
