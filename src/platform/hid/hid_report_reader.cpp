/*
 * Gives each reader a thread that loops on hid_read_timeout into the handover's buffer, posts each
 * report and waits until the GUI thread clears Posted or Stopping is set. The thread keeps its own
 * shared_ptr to the handover, so a handover still queued stays valid after the reader is gone.
 */
#include "platform/hid/hid_report_reader.h"

#include <hidapi.h>

#include <algorithm>
#include <chrono>

namespace tessarine {

TReportReader::TReportReader(THidHandle handle, std::size_t reportCapacity, bool numberedReports,
                             TReportHandoverQueue& queue, TReportHandover::TDeliver deliver)
    : handle_(std::move(handle)), handover_(std::make_shared<TReportHandover>()) {
    // At least 2 bytes, so an unnumbered read still has room for one data byte after the id slot.
    handover_->Buffer.resize(std::max<std::size_t>(reportCapacity, 2));
    handover_->Deliver = std::move(deliver);
    // The destructor joins before handle_ closes, so the raw handle stays open for the thread's
    // whole life.
    thread_ = std::thread(&TReportReader::ReadReports, handover_, handle_.get(), numberedReports, &queue);
}

TReportReader::~TReportReader() {
    {
        std::lock_guard lock(handover_->Mutex);
        handover_->Stopping = true;
    }
    handover_->Wake.notify_all();
    thread_.join();
}

void TReportReader::ReadReports(std::shared_ptr<TReportHandover> handover, hid_device_* device, bool numberedReports,
                                TReportHandoverQueue* queue) {
    // Without report ids the device sends bare data; room is left in front for id 0.
    const std::size_t offset = numberedReports ? 0 : 1;
    std::vector<std::uint8_t>& buffer = handover->Buffer;
    while (true) {
        const int read = hid_read_timeout(device, buffer.data() + offset, buffer.size() - offset, SliceMilliseconds);
        std::unique_lock lock(handover->Mutex);
        if (handover->Stopping) return;
        if (read < 0) {
            // A failing device is about to be reported gone; try again a slice later.
            handover->Wake.wait_for(lock, std::chrono::milliseconds(SliceMilliseconds),
                                    [&] { return handover->Stopping; });
            if (handover->Stopping) return;
            continue;
        }
        // A timeout returns 0; looping back checks Stopping again within one slice.
        if (read == 0) continue;
        if (!numberedReports) buffer[0] = 0;
        handover->Length = offset + static_cast<std::size_t>(read);
        handover->Posted = true;
        lock.unlock();

        queue->Post(handover);

        lock.lock();
        handover->Wake.wait(lock, [&] { return handover->Stopping || !handover->Posted; });
        if (handover->Stopping) return;
    }
}

}  // namespace tessarine
