#pragma once

#include "lamp/lamp_report_layout.h"
#include "state/shared_state.h"

#include <array>
#include <cstdint>

namespace tessarine {

// The lamp's output report: report id 0, then the whole lamp state, then one
// zero byte (lamp_report_layout.h).
using LampControlReport = std::array<std::uint8_t, LampControlReportLength>;

// Builds the report from the shared state. The channel outputs are rounded
// to the nearest integer (ties to even); every integer field gives its low
// byte and nothing is clamped.
LampControlReport BuildLampControlReport(const SharedState& state);

}  // namespace tessarine
