/*
 * Builds the system wave input: a WaveInDriver whose devices get their sound streams from a
 * PulseSoundStreamOpener.
 */
#include "platform/audio/system_wave_input.h"

#include "platform/audio/pulse_sound_stream.h"
#include "platform/audio/wave_in_driver.h"

namespace tessarine {

std::unique_ptr<WaveInput> MakeSystemWaveInput() {
    return std::make_unique<WaveInDriver>(std::make_unique<PulseSoundStreamOpener>());
}

}  // namespace tessarine
