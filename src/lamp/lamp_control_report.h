#pragma once

#include "state/shared_state.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessarine {

// The lamp's output report: report id 0, then the whole lamp state, then one zero byte.
inline constexpr std::size_t LampControlReportLength = 21;
using LampControlReport = std::array<std::uint8_t, LampControlReportLength>;

// Builds the report from the shared state. The channel outputs are rounded
// to the nearest integer (ties to even); every integer field gives its low
// byte and nothing is clamped. Bytes 1-8 carry the channels as red, green,
// yellow, blue, bytes 11-14 as red, yellow, green, blue: the lamp's wire format.
LampControlReport BuildLampControlReport(const SharedState& state);

}  // namespace tessarine
