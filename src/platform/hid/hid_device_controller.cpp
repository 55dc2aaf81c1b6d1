/*
 * Keeps the list of HID devices that could be opened and rebuilds it by scanning once at start and
 * again on each notice from the device monitor. A scan raises unplug events for devices that went,
 * opens new ones and then raises one change event. Check-out gives a window the device and a
 * reader on a second handle, whose reports come back as OnDeviceData. Devices are held by shared
 * pointers so that objects which went away stay alive while a handler or a checked-out window
 * still uses them. Those still checked out wait in goneCheckedOut_ until they are checked in.
 */
#include "platform/hid/hid_device_controller.h"

#include <hidapi.h>

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

#include "platform/hid/hid_report_reader.h"
#include "platform/hid/hid_system.h"

namespace tessarine {
namespace {

// Read size for a device whose descriptor gives no input report length.
constexpr std::size_t FallbackReportCapacity = 4096;

// Removes the first entry holding that object; nothing happens when there is none.
void EraseDevice(std::vector<std::shared_ptr<THidDevice>>& devices, const THidDevice* device) {
    const auto found =
        std::find_if(devices.begin(), devices.end(), [device](const auto& listed) { return listed.get() == device; });
    if (found != devices.end()) devices.erase(found);
}

}  // namespace

// One enumerated device before it is opened: its node path and ids.
struct THidDeviceController::TPresentDevice {
    std::string Path;
    std::uint16_t VendorID = 0;
    std::uint16_t ProductID = 0;
};

// Without a notice monitor the list comes only from the first scan.
THidDeviceController::THidDeviceController(THidControllerEvents& events, QObject* parent)
    : QObject(parent), events_(events) {
    hid_init();
    noticeMonitor_ = OpenDeviceNoticeMonitor();
    if (noticeMonitor_) {
        noticeNotifier_ = std::make_unique<QSocketNotifier>(noticeMonitor_->Descriptor(), QSocketNotifier::Read);
        // Each readable notice drains the monitor and rescans with what it held.
        connect(noticeNotifier_.get(), &QSocketNotifier::activated, this,
                [this] { HandleDeviceNotice(noticeMonitor_->Drain()); });
    }
    // The first scan runs from the event loop rather than inside the constructor, and it is
    // skipped if a notice already scanned.
    QTimer::singleShot(0, this, [this] {
        if (!firstScanDone_) Scan(true, {});
    });
}

// The notifier goes before the monitor whose descriptor it watches. Every reader is stopped before
// the lists release their devices and before hid_exit.
THidDeviceController::~THidDeviceController() {
    noticeNotifier_.reset();
    noticeMonitor_.reset();
    for (const auto& device : devices_) device->reader_.reset();
    for (const auto& device : goneCheckedOut_) device->reader_.reset();
    devices_.clear();
    goneCheckedOut_.clear();
    hid_exit();
}

// Returns how many events were raised, counting the one that returned false. The size is read
// again at each step, so a list that shrinks during a handler ends the loop early.
int THidDeviceController::Enumerate() {
    int raised = 0;
    for (std::size_t index = 0; index < devices_.size(); ++index) {
        // A handler may change the list (a notice in a nested event loop).
        const std::shared_ptr<THidDevice> device = devices_[index];
        ++raised;
        if (!events_.OnEnumerate(*device, static_cast<int>(index))) break;
    }
    return raised;
}

// An index out of range or a device already checked out gives false with device null.
bool THidDeviceController::CheckOutByIndex(THidDevice*& device, int index) {
    device = nullptr;
    if (index < 0 || index >= Count()) return false;
    const std::shared_ptr<THidDevice>& listed = devices_[static_cast<std::size_t>(index)];
    if (listed->checkedOut_) return false;

    // The reading thread gets a handle of its own, so it never shares
    // hidapi's per-handle state with writes on the GUI thread.
    if (THidHandle readHandle{hid_open_path(listed->devicePath_.c_str())}) {
        // The descriptor's length includes the report id byte; 0 means unknown, so the fallback
        // size is used.
        const std::size_t capacity = listed->InputReportByteLength() != 0
                                         ? static_cast<std::size_t>(listed->InputReportByteLength())
                                         : FallbackReportCapacity;
        listed->reader_ =
            std::make_unique<TReportReader>(std::move(readHandle), capacity, listed->NumberedReports(), handovers_,
                                            [this, weak = std::weak_ptr<THidDevice>(listed)](
                                                std::uint8_t reportId, const std::uint8_t* data, std::uint16_t size) {
                                                if (const auto held = weak.lock())
                                                    events_.OnDeviceData(*held, reportId, data, size);
                                            });
    }
    // If the second open failed, the device is still checked out, only without a reader: writes
    // work, but no OnDeviceData comes.
    listed->checkedOut_ = true;
    // A new check-out never starts with a release pending.
    listed->releasePending_ = false;
    device = listed.get();
    return true;
}

// The caller's pointer is cleared in every case; a pointer the controller does not hold does
// nothing.
void THidDeviceController::CheckIn(THidDevice*& device) {
    const std::shared_ptr<THidDevice> held = FindDevice(device);
    device = nullptr;
    if (held) Release(held);
}

// The release is deferred to a queued call. A CheckIn before it clears releasePending_, and a
// device freed by then fails to lock, so in either case the queued call does nothing.
void THidDeviceController::CheckInLater(THidDevice*& device) {
    const std::shared_ptr<THidDevice> held = FindDevice(device);
    device = nullptr;
    if (!held || !held->checkedOut_) return;
    held->releasePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, weak = std::weak_ptr<THidDevice>(held)] {
            const auto pending = weak.lock();
            if (pending && pending->releasePending_) Release(pending);
        },
        Qt::QueuedConnection);
}

void THidDeviceController::HandleDeviceNotice(const std::vector<TDeviceNotice>& notices) {
    // A notice that comes before the first scan still makes that scan raise OnDeviceChange.
    Scan(!firstScanDone_, notices);
}

void THidDeviceController::Scan(bool alwaysRaiseChange, const std::vector<TDeviceNotice>& notices) {
    firstScanDone_ = true;
    const std::vector<TPresentDevice> present = ListPresentDevices();
    const auto isPresent = [&present](const THidDevice& device) {
        return std::any_of(present.begin(), present.end(), [&device](const TPresentDevice& candidate) {
            // Path and both ids must match, so a node now used by a device with other ids counts
            // as gone.
            return candidate.Path == device.devicePath_ && candidate.VendorID == device.vendorId_ &&
                   candidate.ProductID == device.productId_;
        });
    };

    // Every device listed before the notice's events whose node one of them
    // removed is gone, whatever arrived at that node after the removal.
    const auto wasRemoved = [&notices](const THidDevice& device) {
        return std::any_of(notices.begin(), notices.end(), [&device](const TDeviceNotice& notice) {
            return notice.Action == TDeviceNotice::TAction::Remove && notice.Node == device.devicePath_;
        });
    };

    std::vector<std::shared_ptr<THidDevice>> gone;
    std::vector<std::shared_ptr<THidDevice>> staying;
    for (auto& device : devices_)
        (isPresent(*device) && !wasRemoved(*device) ? staying : gone).push_back(std::move(device));
    devices_ = std::move(staying);

    bool came = false;
    for (const TPresentDevice& candidate : present) {
        // New devices are matched by path only. A remove and an add of one node in the same notice
        // therefore give an unplug for the old object and a newly opened one in the list. A device
        // that cannot be opened is tried, and reported, at every scan.
        const bool listed = std::any_of(devices_.begin(), devices_.end(), [&candidate](const auto& device) {
            return device->devicePath_ == candidate.Path;
        });
        if (listed) continue;
        if (auto device = OpenDevice(candidate)) {
            devices_.push_back(std::move(device));
            came = true;
        }
    }

    // The gone objects stay alive through their notices: a handler may give
    // one back while the controller still looks at it afterwards.
    unplugging_.insert(unplugging_.end(), gone.begin(), gone.end());
    {
        // The destructor runs even when a handler throws, so gone devices always leave
        // unplugging_.
        struct TAfterUnplugs {
            THidDeviceController& Controller;
            std::vector<std::shared_ptr<THidDevice>>& Gone;
            ~TAfterUnplugs() { Controller.KeepCheckedOutGone(Gone); }
        } afterUnplugs{*this, gone};
        for (const auto& device : gone) events_.OnDeviceUnplug(*device);
    }
    // The change event comes after every unplug event of this scan.
    if (alwaysRaiseChange || came || !gone.empty()) events_.OnDeviceChange();
}

// A device checked in during its unplug handler is not checked out any more and is dropped. When
// nothing else holds it, its handle closes once the gone list is released.
void THidDeviceController::KeepCheckedOutGone(std::vector<std::shared_ptr<THidDevice>>& gone) {
    for (const auto& device : gone) {
        EraseDevice(unplugging_, device.get());
        if (device->checkedOut_) goneCheckedOut_.push_back(device);
    }
}

// hid_enumerate(0, 0) lists every device, and the listing is freed on every path. For a path
// listed more than once, the ids of its first entry are used.
std::vector<THidDeviceController::TPresentDevice> THidDeviceController::ListPresentDevices() const {
    const std::unique_ptr<hid_device_info, decltype(&hid_free_enumeration)> listing(hid_enumerate(0, 0),
                                                                                    &hid_free_enumeration);
    std::vector<TPresentDevice> present;
    // A device with several top-level collections is listed once per collection.
    for (const hid_device_info* info = listing.get(); info; info = info->next) {
        if (!info->path) continue;
        const std::string path = info->path;
        const bool seen = std::any_of(present.begin(), present.end(),
                                      [&path](const TPresentDevice& device) { return device.Path == path; });
        if (!seen) present.push_back({path, info->vendor_id, info->product_id});
    }
    return present;
}

// The report descriptor is read by path, apart from the handle; the lengths come out as 0 when it
// cannot be read.
std::shared_ptr<THidDevice> THidDeviceController::OpenDevice(const TPresentDevice& present) {
    THidHandle handle{hid_open_path(present.Path.c_str())};
    if (!handle) {
        events_.OnDeviceInaccessible(present.Path, present.VendorID, present.ProductID);
        return nullptr;
    }
    const THidReportLengths lengths = ReadReportLengths(ReadReportDescriptor(present.Path));
    return std::make_shared<THidDevice>(present.Path, present.VendorID, present.ProductID, std::move(handle), lengths);
}

// A shared pointer is returned so the device outlives the caller's release, even when that release
// removes its last listing.
std::shared_ptr<THidDevice> THidDeviceController::FindDevice(const THidDevice* device) const {
    if (!device) return nullptr;
    for (const auto* devices : {&devices_, &unplugging_, &goneCheckedOut_})
        for (const auto& candidate : *devices)
            if (candidate.get() == device) return candidate;
    return nullptr;
}

// The reader is stopped first, and then the flags are cleared. Erasing from goneCheckedOut_ may
// drop the last listing, but the caller's pointer keeps the object alive until it returns.
void THidDeviceController::Release(const std::shared_ptr<THidDevice>& device) {
    device->reader_.reset();
    device->checkedOut_ = false;
    device->releasePending_ = false;
    EraseDevice(goneCheckedOut_, device.get());
}

}  // namespace tessarine
