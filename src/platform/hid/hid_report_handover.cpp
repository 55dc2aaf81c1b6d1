/*
 * Moves reports one at a time from reading threads to the GUI thread. Post queues a handover and
 * schedules DeliverQueued on the queue's thread, which drains the queue and calls DeliverPosted on
 * each entry. DeliverPosted clears Posted and wakes the waiting reader once Deliver has returned.
 */
#include "platform/hid/hid_report_handover.h"

namespace tessarine {

void TReportHandover::DeliverPosted() {
    {
        std::lock_guard lock(Mutex);
        if (Stopping || !Posted) return;
    }
    struct TDone {
        TReportHandover& Handover;
        ~TDone() {
            {
                std::lock_guard lock(Handover.Mutex);
                Handover.Posted = false;
            }
            Handover.Wake.notify_all();
        }
    } done{*this};
    Deliver(Buffer[0], Buffer.data() + 1, static_cast<std::uint16_t>(Length - 1));
}

void TReportHandoverQueue::Post(std::shared_ptr<TReportHandover> handover) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(handover));
    }
    // Called by name, so the queued call carries no data of the reading thread.
    QMetaObject::invokeMethod(this, "DeliverQueued", Qt::QueuedConnection);
}

void TReportHandoverQueue::DeliverQueued() {
    while (true) {
        std::shared_ptr<TReportHandover> next;
        {
            std::lock_guard lock(mutex_);
            // Each Post schedules one call, but one call drains everything queued, so later calls
            // may find the queue already empty and return at once.
            if (queued_.empty()) return;
            next = std::move(queued_.front());
            queued_.pop_front();
        }
        next->DeliverPosted();
    }
}

}  // namespace tessarine
