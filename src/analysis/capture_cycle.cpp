#include "analysis/capture_cycle.h"

#include "analysis/channel_stage.h"
#include "analysis/spectrum_stage.h"
#include "platform/audio/wave_in_notice.h"

#include <QCoreApplication>

#include <cstdint>

namespace tessarine {

CaptureCycle::CaptureCycle(SharedState& state, TRealFFT& fft, WaveInput& input, QObject* receiver,
                           CaptureWindow& window)
    : state_(state), fft_(fft), input_(input), receiver_(receiver), window_(window) {}

CaptureCycle::~CaptureCycle() {
    if (CaptureIsOpen()) {
        Stop();
        // The stop's notice would name a header that no longer exists.
        if (receiver_ != nullptr) {
            QCoreApplication::removePostedEvents(receiver_, WaveInDataEvent::EventType());
        }
    }
}

void CaptureCycle::StartStopCapture() {
    if (state_.CaptureOn == 1) {
        Start();
    } else {
        Stop();
    }
}

void CaptureCycle::Start() {
    if (CaptureIsOpen() && waveInHandle_ != NoWaveIn) {
        // One device, one buffer, one header: never a second device on them,
        // and never touch a header the device holds.
        if (headerWithUs_) {
            headerWithUs_ = false;
            input_.AddBuffer(waveInHandle_, &waveHeader_);
        }
        return;
    }
    if (CaptureIsOpen()) {
        // Its input never opened, so nothing records into it: close it and
        // try the input afresh. Its stop's notice would name the header the
        // new capture reuses.
        Stop();
        if (receiver_ != nullptr) {
            QCoreApplication::removePostedEvents(receiver_, WaveInDataEvent::EventType());
        }
    }
    captureFormat_ = MakeCaptureFormat();
    input_.Open(waveInHandle_, captureFormat_, receiver_);
    const std::uint32_t bufferBytes = static_cast<std::uint32_t>(captureFormat_.BlockAlign) * BlockLength;
    waveBufferMem_ = std::make_unique<std::int16_t[]>(bufferBytes / sizeof(std::int16_t));
    waveHeader_.Data = reinterpret_cast<char*>(waveBufferMem_.get());
    waveHeader_.BufferLength = bufferBytes;
    waveHeader_.BytesRecorded = 0;
    waveHeader_.Flags = 0;
    headerWithUs_ = false;
    input_.PrepareHeader(waveInHandle_, &waveHeader_);
    input_.AddBuffer(waveInHandle_, &waveHeader_);
    input_.Start(waveInHandle_);
}

void CaptureCycle::Stop() {
    if (!CaptureIsOpen()) {
        return;
    }
    input_.Reset(waveInHandle_);
    input_.UnprepareHeader(waveInHandle_, &waveHeader_);
    input_.Close(waveInHandle_);
    waveBufferMem_.reset();
    headerWithUs_ = false;
}

void CaptureCycle::MMWimData(WaveHdr* header) {
    // Only the header itself is looked at here, never its buffer: after a
    // stop the buffer is gone. A notice of a stopped capture, or one that
    // names a header the device holds again, brings no block.
    if (header == &waveHeader_ && CaptureIsOpen() && (header->Flags & WaveHeaderInQueue) == 0) {
        headerWithUs_ = true;
    }
    if (state_.WorkMode != ModeCmu || header != &waveHeader_ || !headerWithUs_) {
        return;
    }
    const AnalysisSwitches switches = window_.ReadAnalysisSwitches();
    RunSpectrumStage(state_, fft_, reinterpret_cast<const std::int16_t*>(header->Data), switches, window_.Chart());
    RunChannelStage(state_, switches, window_.Indicators());
    headerWithUs_ = false;
    input_.AddBuffer(waveInHandle_, header);
    window_.QueueChartRepaint();
    window_.SendUSB();
}

}  // namespace tessarine
