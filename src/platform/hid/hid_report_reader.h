#pragma once

#include <cstddef>
#include <memory>
#include <thread>

#include "platform/hid/hid_handle.h"
#include "platform/hid/hid_report_handover.h"

namespace tessarine {

// Reads a checked-out device's input reports on a thread of its own, one at
// a time, and hands each to the GUI thread, where Deliver runs; the next
// report is read only after Deliver has returned.
//
// The GUI thread can cancel a handover: stopping the reader (also from
// inside Deliver, or while a report waits for the GUI thread) wakes the
// thread, joins it and turns the pending delivery into nothing, so the GUI
// thread never waits for a thread that waits for it.
class TReportReader {
public:
    // handle: a handle of its own on the device, used by the reading thread
    // alone. reportCapacity: the longest input report with its id byte.
    // numberedReports: whether the device puts a report id in front of its
    // reports; otherwise id 0 is put in front of what is read. The queue
    // must outlive the reader.
    TReportReader(THidHandle handle, std::size_t reportCapacity, bool numberedReports, TReportHandoverQueue& queue,
                  TReportHandover::TDeliver deliver);
    // Stops and joins the reading thread; a report not yet delivered is dropped.
    ~TReportReader();
    TReportReader(const TReportReader&) = delete;
    TReportReader& operator=(const TReportReader&) = delete;

    // Reading waits for a report in slices of this length, so a stop is
    // noticed within one slice.
    static constexpr int SliceMilliseconds = 100;

private:
    static void ReadReports(std::shared_ptr<TReportHandover> handover, struct hid_device_* device, bool numberedReports,
                            TReportHandoverQueue* queue);

    THidHandle handle_;
    std::shared_ptr<TReportHandover> handover_;
    std::thread thread_;
};

}  // namespace tessarine
