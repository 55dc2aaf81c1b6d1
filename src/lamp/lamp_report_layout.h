#pragma once

#include <array>
#include <cstddef>

#include "state/shared_state.h"

namespace tessarine {

// Where each field sits in the lamp's two reports: the lamp's wire format,
// written down once for the builder, the reader and the tests.

// LampControlReport, the output report: the report id, the whole lamp state
// and one zero byte. Each field is named after the variable it carries.
struct LampControlByte {
    static constexpr std::size_t ReportId = 0;
    // The channel outputs, rounded, and the background colour go red, green,
    // yellow, blue; the manual levels go red, yellow, green, blue.
    static constexpr std::size_t OutR = 1, OutG = 2, OutY = 3, OutB = 4;
    static constexpr std::size_t BackR = 5, BackG = 6, BackY = 7, BackB = 8;
    // BackDelay, low byte first.
    static constexpr std::size_t BackDelayLow = 9, BackDelayHigh = 10;
    static constexpr std::size_t LampR = 11, LampY = 12, LampG = 13, LampB = 14;
    static constexpr std::size_t TimeStep = 15;
    static constexpr std::size_t DelayMax = 16, DelayMin = 17;
    static constexpr std::size_t WorkMode = 18;
    static constexpr std::size_t RandomNumber = 19;
    static constexpr std::size_t Zero = 20;
};
inline constexpr std::size_t LampControlReportLength = LampControlByte::Zero + 1;

// One channel's bytes in the output report.
struct LampControlChannelBytes {
    std::size_t Out;
    std::size_t Back;
    std::size_t Lamp;
};

constexpr LampControlChannelBytes LampControlBytesOf(Channel channel) {
    using B = LampControlByte;
    constexpr std::array<LampControlChannelBytes, 4> bytes{{
        {B::OutR, B::BackR, B::LampR},
        {B::OutY, B::BackY, B::LampY},
        {B::OutG, B::BackG, B::LampG},
        {B::OutB, B::BackB, B::LampB},
    }};
    return bytes[static_cast<std::size_t>(channel)];
}

// LampStatusReport, the input report, as the bytes after its report id.
struct LampStatusByte {
    // The lamp's own levels, red, yellow, green, blue.
    static constexpr std::size_t LevelR = 0, LevelY = 1, LevelG = 2, LevelB = 3;
    // The lamp's colour-change delay, in units of 255 ms.
    static constexpr std::size_t Delay = 4;
    static constexpr std::size_t VersionMajor = 5, VersionMinor = 6;
};
// Bytes 7 to 10 are not used.
inline constexpr std::size_t LampStatusReportDataLength = 11;

constexpr std::size_t LampStatusLevelByteOf(Channel channel) {
    using B = LampStatusByte;
    constexpr std::array<std::size_t, 4> bytes{B::LevelR, B::LevelY, B::LevelG, B::LevelB};
    return bytes[static_cast<std::size_t>(channel)];
}

}  // namespace tessarine
