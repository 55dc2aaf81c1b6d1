#pragma once

#include <array>
#include <cstdint>

#include "state/shared_state.h"

namespace Ui {
class TfrmMain;
}

namespace tessarine {

class ChartAxis;
class SpinEdit;

// One end of a chart axis: its edit, its variable and the axis it limits.
struct AxisLimitEdit {
    SpinEdit* edit;
    std::int32_t SharedState::*limit;
    ChartAxis& axis;
    bool isMinimum;
};

// The four in the snapshot's order: bottom minimum and maximum, left minimum
// and maximum.
std::array<AxisLimitEdit, 4> AxisLimitEdits(Ui::TfrmMain& ui);

// Stores the edit's value, truncated, in its variable and hands it to the
// axis. The chart refuses a limit that crosses the other one and throws; the
// variable and the axis's automatic flag keep the new value.
void ApplyAxisLimit(SharedState& state, const AxisLimitEdit& end);

}  // namespace tessarine
