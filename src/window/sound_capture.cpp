#include "window/sound_capture.h"

#include <QEvent>
#include <exception>
#include <utility>

#include "platform/app/application.h"
#include "platform/audio/system_wave_input.h"
#include "platform/audio/wave_in_notice.h"

namespace tessarine {

SoundCapture::SoundCapture(SharedState& state, TRealFFT& fft, Ui::TfrmMain& ui, LampLink& lamp)
    : state_(state), fft_(fft), captureWindow_(ui, lamp) {}

SoundCapture::~SoundCapture() = default;

void SoundCapture::StartStopCapture() { Capture().StartStopCapture(); }

void SoundCapture::MMWimData(WaveHdr* header) {
    // Notices come only from a capture, so there is nothing to do before the first.
    if (captureCycle_) captureCycle_->MMWimData(header);
}

void SoundCapture::SetWaveInput(std::unique_ptr<WaveInput> input) {
    // The cycle works on the input it was made with: an open capture is
    // stopped and released with it, and the next start makes a new cycle.
    captureCycle_.reset();
    waveInput_ = std::move(input);
}

bool SoundCapture::CaptureIsOpen() const { return captureCycle_ && captureCycle_->CaptureIsOpen(); }

CaptureCycle& SoundCapture::Capture() {
    if (!captureCycle_) {
        if (!waveInput_) waveInput_ = MakeSystemWaveInput();
        captureCycle_ = std::make_unique<CaptureCycle>(state_, fft_, *waveInput_, this, captureWindow_);
    }
    return *captureCycle_;
}

void SoundCapture::customEvent(QEvent* event) {
    if (const auto* data = WaveInDataEvent::From(event)) {
        // An error of the analysis ends this block here, with the buffer not
        // queued again, and is shown in the error box; the event loop goes on.
        try {
            MMWimData(data->Header());
        } catch (const std::exception& error) {
            Application::ShowError(error);
        }
        return;
    }
    QObject::customEvent(event);
}

}  // namespace tessarine
