#include "lamp/send_usb.h"

#include "lamp/lamp_control_report.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tessarine {

namespace {

// Room for a full-speed HID report without touching the heap.
constexpr std::size_t kFixedWriteBuffer = 64;

}  // namespace

void SendUSB(const SharedState& state, HeldLampDevice* heldLamp) {
    if (heldLamp == nullptr) {
        return;
    }
    const int length = heldLamp->OutputReportByteLength();
    if (length <= 0) {
        return;
    }
    const LampControlReport report = BuildLampControlReport(state);
    const auto count = static_cast<std::size_t>(length);
    if (count <= report.size()) {
        heldLamp->WriteReport(std::span(report).first(count));
        return;
    }

    // A longer report is padded with zeros, never filled from memory beyond the report.
    const auto writePadded = [&](std::span<std::uint8_t> buffer) {
        std::fill(std::copy(report.begin(), report.end(), buffer.begin()), buffer.end(), std::uint8_t{0});
        heldLamp->WriteReport(buffer);
    };
    if (count <= kFixedWriteBuffer) {
        std::array<std::uint8_t, kFixedWriteBuffer> buffer{};
        writePadded(std::span(buffer).first(count));
    } else {
        std::vector<std::uint8_t> buffer(count);
        writePadded(buffer);
    }
}

}  // namespace tessarine
