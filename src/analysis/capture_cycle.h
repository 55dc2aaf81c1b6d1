#pragma once

#include "analysis/capture_window.h"
#include "fft/real_fft.h"
#include "platform/audio/wave_input.h"
#include "state/shared_state.h"

#include <cstdint>
#include <memory>

class QObject;

namespace tessarine {

// The sound capture of the colour-music mode and its block cycle: one wave
// input device, one buffer of BlockLength samples and its one header. Each
// filled block that comes back in work mode 3 is analysed, its buffer queued
// again at once, and one report sent.
//
// The window's sound capture owns it, hands every WaveInDataEvent to MMWimData,
// and is started and stopped through StartStopCapture after CaptureOn is set.
// Everything runs on the GUI thread.
class CaptureCycle {
public:
    // receiver gets the input's notices (the sound capture); all references must
    // outlive the cycle.
    CaptureCycle(SharedState& state, TRealFFT& fft, WaveInput& input, QObject* receiver, CaptureWindow& window);
    // An open capture is stopped and released with the program.
    ~CaptureCycle();
    CaptureCycle(const CaptureCycle&) = delete;
    CaptureCycle& operator=(const CaptureCycle&) = delete;

    // Starts the capture while CaptureOn is 1 and stops it otherwise. A stop
    // with no capture open does nothing. A start while a capture is open
    // opens nothing: the capture stays, and one that had stalled (its block
    // dropped outside mode 3, or ended by an error) has its buffer queued
    // again so blocks come once more. Only a capture whose input never
    // opened is closed by a start and the input opened afresh.
    void StartStopCapture();

    // The handler of one block notice. Outside mode 3 the block is dropped
    // unread and the buffer stays with the program: the capture stalls. In
    // mode 3: the spectrum and channel stages, the buffer queued again, a
    // chart repaint queued, one report. An error of the stages ends it before
    // the buffer is queued again, which stalls the capture too.
    void MMWimData(WaveHdr* header);

    // A capture is open from its start to its stop, whether or not the
    // device opened.
    bool CaptureIsOpen() const { return waveBufferMem_ != nullptr; }
    HWaveIn WaveInHandle() const { return waveInHandle_; }
    const WaveHdr& WaveHeader() const { return waveHeader_; }
    const WaveFormatEx& CaptureFormat() const { return captureFormat_; }

private:
    void Start();
    void Stop();

    SharedState& state_;
    TRealFFT& fft_;
    WaveInput& input_;
    QObject* receiver_;
    CaptureWindow& window_;

    WaveFormatEx captureFormat_;
    HWaveIn waveInHandle_ = NoWaveIn;
    std::unique_ptr<std::int16_t[]> waveBufferMem_;  // the samples the device writes as bytes
    WaveHdr waveHeader_;
    // The device handed the header back and it was not queued again.
    bool headerWithUs_ = false;
};

}  // namespace tessarine
