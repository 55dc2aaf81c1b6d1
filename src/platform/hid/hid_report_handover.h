#pragma once

#include <QObject>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tessarine {

// One reading thread's report on its way to the GUI thread. The buffer is
// written by the reading thread only while no report is posted, and read by
// the GUI thread only while one is, so the mutex guards the flags alone.
struct TReportHandover {
    using TDeliver = std::function<void(std::uint8_t reportId, const std::uint8_t* data, std::uint16_t size)>;

    std::mutex Mutex;
    std::condition_variable Wake;
    bool Stopping = false;
    bool Posted = false;
    std::vector<std::uint8_t> Buffer;  // report id, then the data
    std::size_t Length = 0;            // bytes of Buffer in the posted report
    TDeliver Deliver;                  // runs on the GUI thread

    // GUI thread: runs Deliver for the posted report unless the reader was
    // stopped meanwhile, then lets the reading thread go on (also when
    // Deliver throws).
    void DeliverPosted();
};

// Carries handovers from reading threads to the GUI thread, where it lives.
// Reading threads queue under a mutex of its own and wake the GUI thread
// with a queued call; handovers still queued when it is destroyed are dropped.
class TReportHandoverQueue : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Any thread.
    void Post(std::shared_ptr<TReportHandover> handover);

private:
    Q_INVOKABLE void DeliverQueued();

    std::mutex mutex_;
    std::deque<std::shared_ptr<TReportHandover>> queued_;
};

}  // namespace tessarine
