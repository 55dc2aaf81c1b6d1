/*
 * Wraps a handed-back header in an event of one registered type and posts it to the receiver's
 * event loop; From recognises the event by that type alone.
 */
#include "platform/audio/wave_in_notice.h"

#include <QCoreApplication>

namespace tessarine {

WaveInDataEvent::WaveInDataEvent(HWaveIn handle, WaveHdr* header)
    : QEvent(EventType()), handle_(handle), header_(header) {}

QEvent::Type WaveInDataEvent::EventType() {
    // The local static registers the type once, on the first call, and every notice shares it.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

const WaveInDataEvent* WaveInDataEvent::From(const QEvent* event) {
    return event != nullptr && event->type() == EventType() ? static_cast<const WaveInDataEvent*>(event) : nullptr;
}

void PostWaveInData(QObject* receiver, HWaveIn handle, WaveHdr* header) {
    if (receiver != nullptr) {
        // postEvent takes the event over, and Qt deletes it after delivery.
        QCoreApplication::postEvent(receiver, new WaveInDataEvent(handle, header));
    }
}

}  // namespace tessarine
