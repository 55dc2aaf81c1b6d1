#pragma once

#include "platform/audio/wave_input.h"

#include <memory>

namespace tessarine {

// The wave input on the system's default sound input (Qt Multimedia, which
// reaches PulseAudio). Needs a QCoreApplication; the notices are handled on
// the thread that makes the calls.
std::unique_ptr<WaveInput> MakeSystemWaveInput();

}  // namespace tessarine
