#pragma once

#include "platform/audio/wave_input.h"

#include <memory>

namespace tessarine {

// The wave input on the system's default sound input, through the program's
// own connection to the sound server (PulseAudio, or PipeWire's PulseAudio
// server). Needs a QCoreApplication; the notices are handled on the thread
// that makes the calls.
std::unique_ptr<WaveInput> MakeSystemWaveInput();

}  // namespace tessarine
