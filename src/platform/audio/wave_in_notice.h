#pragma once

#include "platform/audio/wave_types.h"

#include <QEvent>

class QObject;

namespace tessarine {

// The notice a wave input posts to its receiver for each header it hands
// back. The receiver handles it from its event loop, in customEvent():
//
//     void customEvent(QEvent* event) override {
//         if (const auto* data = WaveInDataEvent::From(event)) MMWimData(data->Header());
//     }
class WaveInDataEvent : public QEvent {
public:
    WaveInDataEvent(HWaveIn handle, WaveHdr* header);

    static QEvent::Type EventType();
    // The notice, or null when the event is another one.
    static const WaveInDataEvent* From(const QEvent* event);

    HWaveIn Handle() const { return handle_; }
    WaveHdr* Header() const { return header_; }

private:
    HWaveIn handle_;
    WaveHdr* header_;
};

// Posts the notice; nothing when there is no receiver.
void PostWaveInData(QObject* receiver, HWaveIn handle, WaveHdr* header);

}  // namespace tessarine
