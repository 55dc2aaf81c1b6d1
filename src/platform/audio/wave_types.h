#pragma once

#include <cstdint>

namespace tessarine {

// Result of a wave-input call. Callers may ignore it: a failed call changes
// nothing it was not meant to.
enum class WaveResult : std::uint32_t {
    NoError = 0,
    InvalidHandle = 5,  // the handle is not that of an open device
    NoDevice = 6,       // there is no default input
    InvalidParam = 11,  // no header, or a header without a buffer
    BadFormat = 32,     // the input cannot record in the format asked for
    StillQueued = 33,   // the header, or a header of the device, is still queued
    Unprepared = 34,    // the header was not prepared
};

// Handle of an open wave input; 0 is never a valid handle, and the handle of
// a closed device is never given out again.
using HWaveIn = std::uint32_t;
inline constexpr HWaveIn NoWaveIn = 0;

inline constexpr std::uint16_t WaveFormatPcm = 1;

// The recording format, laid out like the classic wave format record.
struct WaveFormatEx {
    std::uint16_t FormatTag = 0;
    std::uint16_t Channels = 0;
    std::uint32_t SamplesPerSec = 0;
    std::uint32_t AvgBytesPerSec = 0;
    std::uint16_t BlockAlign = 0;
    std::uint16_t BitsPerSample = 0;
    std::uint16_t ExtraSize = 0;

    bool operator==(const WaveFormatEx&) const = default;
};

// PCM, one channel, 22050 Hz, 16 bits: block align 2, 44100 bytes per second.
// The one format a wave input records.
WaveFormatEx MakeCaptureFormat();

// State flags of a header.
enum WaveHeaderFlag : std::uint32_t {
    WaveHeaderDone = 0x01,      // handed back by the input
    WaveHeaderPrepared = 0x02,  // prepared for the input
    WaveHeaderInQueue = 0x10,   // queued; the input owns it until it is handed back
};

// Describes one recording buffer. The caller owns header and buffer; from
// AddBuffer until the notice that hands it back the input owns both.
struct WaveHdr {
    char* Data = nullptr;
    std::uint32_t BufferLength = 0;
    std::uint32_t BytesRecorded = 0;
    std::uint32_t Flags = 0;
};

}  // namespace tessarine
