/*
 * Pairs each of the four axis-limit spin edits with its shared-state variable and chart axis.
 * Applying one end writes the variable first and only then switches that end of the axis off
 * automatic scaling.
 */
#include "window/axis_limits.h"

#include "platform/widgets/chart_axis.h"
#include "ui_main_window.h"
#include "window/setting_conversions.h"

namespace tessarine {

// Bottom is the x axis and left the y axis, so Xot and Xdo set x's ends and Yot and Ydo set y's.
std::array<AxisLimitEdit, 4> AxisLimitEdits(Ui::TfrmMain& ui) {
    SpectrumChart& chart = *ui.Ch2;
    return {{
        {ui.seChXot, &SharedState::AxisXMin, chart.bottomAxis(), true},
        {ui.seChXdo, &SharedState::AxisXMax, chart.bottomAxis(), false},
        {ui.seChYot, &SharedState::AxisYMin, chart.leftAxis(), true},
        {ui.seChYdo, &SharedState::AxisYMax, chart.leftAxis(), false},
    }};
}

void ApplyAxisLimit(SharedState& state, const AxisLimitEdit& end) {
    // The member pointer picks which of the four variables this end writes.
    std::int32_t& limit = state.*end.limit;
    limit = AxisLimitOf(end.edit->value());
    if (end.isMinimum) {
        end.axis.setAutomaticMinimum(false);
        end.axis.setMinimum(limit);
    } else {
        end.axis.setAutomaticMaximum(false);
        end.axis.setMaximum(limit);
    }
}

}  // namespace tessarine
