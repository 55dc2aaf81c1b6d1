/*
 * Builds the one format a wave input accepts, deriving block align as 16 / 8 * 1 = 2 and the byte
 * rate as 2 * 22050 = 44100.
 */
#include "platform/audio/wave_types.h"

namespace tessarine {

WaveFormatEx MakeCaptureFormat() {
    WaveFormatEx format;
    format.FormatTag = WaveFormatPcm;
    format.Channels = 1;
    format.SamplesPerSec = 22050;
    format.BitsPerSample = 16;
    format.BlockAlign = static_cast<std::uint16_t>(format.BitsPerSample / 8 * format.Channels);
    format.AvgBytesPerSec = format.BlockAlign * format.SamplesPerSec;
    format.ExtraSize = 0;
    return format;
}

}  // namespace tessarine
