#pragma once

#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "platform/hid/hid_controller_events.h"
#include "platform/hid/hid_device.h"
#include "platform/hid/hid_report_handover.h"
#include "platform/hid/hid_system.h"

class QSocketNotifier;

namespace tessarine {

// Lists the HID devices present, one THidDevice each, follows their coming
// and going, lends them out (check-out / check-in) and reads the input
// reports of the devices lent out. Lives on the GUI thread, where it raises
// all its events.
//
// A device that cannot be opened is not listed; each scan that tries it
// raises OnDeviceInaccessible.
class THidDeviceController : public QObject {
    Q_OBJECT

public:
    // Arranges the first scan for when the event loop runs and starts
    // watching device notices.
    explicit THidDeviceController(THidControllerEvents& events, QObject* parent = nullptr);
    // Stops every reading thread and closes every device; objects still
    // checked out become invalid.
    ~THidDeviceController() override;

    // Devices listed.
    int Count() const { return static_cast<int>(devices_.size()); }

    // Raises OnEnumerate for every listed device in list order, checked-out
    // ones included, until a handler returns false; returns the number of
    // OnEnumerate events raised.
    int Enumerate();

    // Empties device, then lends out the device at index unless it is lent
    // out already: fills device, starts reading its input reports, true.
    bool CheckOutByIndex(THidDevice*& device, int index);

    // Takes back a lent-out device and empties the reference: stops its
    // reading thread and waits for it. A device still present can be checked
    // out again at once, at the same index; a device that is gone is
    // destroyed, though never while the controller still needs it for a
    // notice in progress.
    void CheckIn(THidDevice*& device);

    // The same, put off until the GUI thread's current work is done (a
    // queued call); the reference is emptied now. Meant for an
    // OnDeviceUnplug handler that gives back the device that went. A later
    // check-out of the same object cancels the pending check-in.
    void CheckInLater(THidDevice*& device);

    // The device events of one wake-up, oldest first: scans again, raises
    // OnDeviceUnplug for every listed device that is gone, then
    // OnDeviceChange if any went or came. A listed device whose node was
    // removed is gone even when another device stands at that node by now
    // (a lamp re-plugged before its notice was handled): the old handle is
    // dead, and the scan lists the newcomer afresh. Called by the device
    // notice monitor; a notice before the first scan is the first scan.
    void HandleDeviceNotice(const std::vector<TDeviceNotice>& notices = {});

private:
    struct TPresentDevice;
    void Scan(bool alwaysRaiseChange, const std::vector<TDeviceNotice>& notices);
    std::vector<TPresentDevice> ListPresentDevices() const;
    std::shared_ptr<THidDevice> OpenDevice(const TPresentDevice& present);
    std::shared_ptr<THidDevice> FindDevice(const THidDevice* device) const;
    void Release(const std::shared_ptr<THidDevice>& device);
    void KeepCheckedOutGone(std::vector<std::shared_ptr<THidDevice>>& gone);

    THidControllerEvents& events_;
    // Declared before the devices, so it outlives their readers.
    TReportHandoverQueue handovers_;
    // Present devices in list order.
    std::vector<std::shared_ptr<THidDevice>> devices_;
    // Gone devices whose notice is in progress.
    std::vector<std::shared_ptr<THidDevice>> unplugging_;
    // Gone devices that are still checked out.
    std::vector<std::shared_ptr<THidDevice>> goneCheckedOut_;
    bool firstScanDone_ = false;
    std::unique_ptr<TDeviceNoticeMonitor> noticeMonitor_;
    std::unique_ptr<QSocketNotifier> noticeNotifier_;
};

}  // namespace tessarine
