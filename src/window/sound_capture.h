#pragma once

#include <QObject>

#include <memory>

#include "analysis/capture_cycle.h"
#include "fft/real_fft.h"
#include "platform/audio/wave_input.h"
#include "state/shared_state.h"
#include "window/main_capture_window.h"

class QEvent;

namespace Ui {
class TfrmMain;
}

namespace tessarine {

class LampLink;

// The colour-music mode's sound capture: the wave input, the block cycle and
// the window's side of it (the analysis switches, the chart, the level bars
// and overload panels, the report to the lamp). The input's block notices
// come here and each runs through the cycle. Lives on the GUI thread.
class SoundCapture final : public QObject {
    Q_OBJECT

public:
    // Everything given must outlive it; the form's controls must exist.
    SoundCapture(SharedState& state, TRealFFT& fft, Ui::TfrmMain& ui, LampLink& lamp);
    ~SoundCapture() override;

    // Opens the capture while CaptureOn is 1, closes it otherwise.
    void StartStopCapture();

    // Replaces the system's sound input (tests); an open capture is stopped
    // and released first. Without it the first start takes the system's input.
    void SetWaveInput(std::unique_ptr<WaveInput> input);
    // A capture is open from its start to its stop, even one that stalled.
    bool CaptureIsOpen() const;

protected:
    // The capture's block notices arrive here.
    void customEvent(QEvent* event) override;

private:
    // The handler of one block notice of the capture: the block cycle's.
    void MMWimData(WaveHdr* header);
    // The block cycle, made at the first capture start.
    CaptureCycle& Capture();

    SharedState& state_;
    TRealFFT& fft_;
    std::unique_ptr<WaveInput> waveInput_;
    MainCaptureWindow captureWindow_;
    std::unique_ptr<CaptureCycle> captureCycle_;  // released before the input it uses
};

}  // namespace tessarine
