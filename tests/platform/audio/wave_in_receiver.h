#pragma once

#include "platform/audio/wave_in_notice.h"

#include <QObject>

#include <functional>
#include <vector>

namespace tessarine {

// What a notice brought, copied when it was handled.
struct ReceivedNotice {
    HWaveIn Handle = NoWaveIn;
    WaveHdr* Header = nullptr;
    std::uint32_t BytesRecorded = 0;
    std::uint32_t Flags = 0;
    std::vector<char> Sound;  // the bytes recorded
};

// Receives wave-input notices the way the sound capture does, in customEvent,
// and keeps them; OnNotice, when set, runs after each is kept.
class WaveInReceiver : public QObject {
public:
    std::vector<ReceivedNotice> Notices;
    std::function<void(const ReceivedNotice&)> OnNotice;

protected:
    void customEvent(QEvent* event) override {
        const WaveInDataEvent* data = WaveInDataEvent::From(event);
        if (data == nullptr) {
            return;
        }
        const WaveHdr* header = data->Header();
        Notices.push_back(ReceivedNotice{data->Handle(), data->Header(), header->BytesRecorded, header->Flags,
                                         std::vector<char>(header->Data, header->Data + header->BytesRecorded)});
        if (OnNotice) {
            OnNotice(Notices.back());
        }
    }
};

}  // namespace tessarine
