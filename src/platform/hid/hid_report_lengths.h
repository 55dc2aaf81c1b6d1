#pragma once

#include <cstdint>
#include <span>

namespace tessarine {

// What a device's report descriptor says about the length of its reports.
// Lengths count the report id byte, whether or not the device numbers its
// reports, so a caller builds every report with its id (0 when unnumbered)
// in front; a length is 0 when the device has no report of that kind.
struct THidReportLengths {
    std::uint16_t InputReportByteLength = 0;
    std::uint16_t OutputReportByteLength = 0;
    // True when the descriptor declares report ids; the system then puts
    // the id in front of every input report it hands over, and leaves it
    // out otherwise.
    bool NumberedReports = false;
};

// Walks the items of a HID report descriptor and takes, for inputs and for
// outputs, the longest report over all report ids. A truncated last item
// ends the walk; what was whole before it still counts.
THidReportLengths ReadReportLengths(std::span<const std::uint8_t> descriptor);

}  // namespace tessarine
