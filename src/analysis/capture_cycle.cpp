#include "analysis/capture_cycle.h"

#include "analysis/channel_stage.h"
#include "analysis/spectrum_stage.h"
#include "platform/audio/wave_in_notice.h"

#include <QCoreApplication>

#include <cstdint>

namespace tessarine {

CaptureCycle::CaptureCycle(SharedState& state, TRealFFT& fft, WaveInput& input, QObject* receiver,
                           CaptureWindow& window)
    : FState(state), FFFT(fft), FInput(input), FReceiver(receiver), FWindow(window) {}

CaptureCycle::~CaptureCycle() {
    if (CaptureIsOpen()) {
        Stop();
        // The stop's notice would name a header that no longer exists.
        if (FReceiver != nullptr) {
            QCoreApplication::removePostedEvents(FReceiver, WaveInDataEvent::EventType());
        }
    }
}

void CaptureCycle::StartStopCapture() {
    if (FState.CaptureOn == 1) {
        Start();
    } else {
        Stop();
    }
}

bool CaptureCycle::InputIsLost() const {
    return FWaveInHandle == NoWaveIn || FInput.HasFailed(FWaveInHandle);
}

void CaptureCycle::Start() {
    if (CaptureIsOpen() && !InputIsLost()) {
        // One device, one buffer, one header: never a second device on them,
        // and never touch a header the device holds.
        if (FHeaderWithUs) {
            FHeaderWithUs = false;
            FInput.AddBuffer(FWaveInHandle, &FWaveHeader);
        }
        return;
    }
    if (CaptureIsOpen()) {
        // Nothing records into this capture any more: close it first. Its
        // stop's notice would name the header the new capture reuses.
        Stop();
        if (FReceiver != nullptr) {
            QCoreApplication::removePostedEvents(FReceiver, WaveInDataEvent::EventType());
        }
    }
    FCaptureFormat = MakeCaptureFormat();
    FInput.Open(FWaveInHandle, FCaptureFormat, FReceiver);
    const std::uint32_t bufferBytes = static_cast<std::uint32_t>(FCaptureFormat.BlockAlign) * BlockLength;
    FWaveBufferMem = std::make_unique<std::int16_t[]>(bufferBytes / sizeof(std::int16_t));
    FWaveHeader.Data = reinterpret_cast<char*>(FWaveBufferMem.get());
    FWaveHeader.BufferLength = bufferBytes;
    FWaveHeader.BytesRecorded = 0;
    FWaveHeader.Flags = 0;
    FHeaderWithUs = false;
    FInput.PrepareHeader(FWaveInHandle, &FWaveHeader);
    FInput.AddBuffer(FWaveInHandle, &FWaveHeader);
    FInput.Start(FWaveInHandle);
}

void CaptureCycle::Stop() {
    if (!CaptureIsOpen()) {
        return;
    }
    FInput.Reset(FWaveInHandle);
    FInput.UnprepareHeader(FWaveInHandle, &FWaveHeader);
    FInput.Close(FWaveInHandle);
    FWaveBufferMem.reset();
    FHeaderWithUs = false;
}

void CaptureCycle::MMWimData(WaveHdr* header) {
    // Only the header itself is looked at here, never its buffer: after a
    // stop the buffer is gone. A notice of a stopped capture, or one that
    // names a header the device holds again, brings no block.
    if (header == &FWaveHeader && CaptureIsOpen() && (header->Flags & WaveHeaderInQueue) == 0) {
        FHeaderWithUs = true;
    }
    if (FState.WorkMode != ModeCmu || header != &FWaveHeader || !FHeaderWithUs) {
        return;
    }
    const AnalysisSwitches switches = FWindow.ReadAnalysisSwitches();
    RunSpectrumStage(FState, FFFT, reinterpret_cast<const std::int16_t*>(header->Data), switches, FWindow.Chart());
    RunChannelStage(FState, switches, FWindow.Indicators());
    FHeaderWithUs = false;
    FInput.AddBuffer(FWaveInHandle, header);
    FWindow.QueueChartRepaint();
    FWindow.SendUSB();
}

}  // namespace tessarine
