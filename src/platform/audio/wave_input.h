#pragma once

#include "platform/audio/wave_types.h"

class QObject;

namespace tessarine {

// A wave input in the manner of the classic multimedia API: open a device,
// prepare and queue buffers, start; every queued buffer comes back through a
// WaveInDataEvent posted to the receiver given at open, once it is full or
// when Reset hands it back early. While no buffer is queued nothing is
// recorded. All calls are made on the receiver's thread; calls on a handle
// that is not open return InvalidHandle and do nothing.
class WaveInput {
public:
    virtual ~WaveInput() = default;

    // Opens the system's default input in the capture format; any other
    // format fails with BadFormat. On failure the handle is NoWaveIn.
    virtual WaveResult Open(HWaveIn& handle, const WaveFormatEx& format, QObject* receiver) = 0;
    virtual WaveResult PrepareHeader(HWaveIn handle, WaveHdr* header) = 0;
    // Queues the header; the input fills its buffer from the sound that
    // arrives from now on, after the headers queued before it.
    virtual WaveResult AddBuffer(HWaveIn handle, WaveHdr* header) = 0;
    virtual WaveResult Start(HWaveIn handle) = 0;
    // Stops recording and hands every queued header back, marked done, with
    // the bytes recorded so far; each gets its notice.
    virtual WaveResult Reset(HWaveIn handle) = 0;
    virtual WaveResult UnprepareHeader(HWaveIn handle, WaveHdr* header) = 0;
    // Fails with StillQueued while a header is queued.
    virtual WaveResult Close(HWaveIn handle) = 0;
};

}  // namespace tessarine
