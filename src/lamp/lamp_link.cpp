#include "lamp/lamp_link.h"

#include <span>
#include <utility>

#include "lamp/held_lamp_device.h"
#include "lamp/lamp_identity.h"
#include "lamp/lamp_status_report.h"
#include "lamp/send_usb.h"

// The controller raises every event on the GUI thread.

namespace tessarine {
namespace {

// The held HID device as the report's sender sees it.
class HeldHidLamp final : public HeldLampDevice {
public:
    explicit HeldHidLamp(THidDevice& device) : device_(device) {}
    int OutputReportByteLength() override { return device_.OutputReportByteLength(); }
    bool WriteReport(std::span<const std::uint8_t> bytes) override { return device_.Write(bytes).Succeeded; }

private:
    THidDevice& device_;
};

}  // namespace

LampLink::LampLink(SharedState& state, LampLinkView& view) : state_(state), view_(view) {}

void LampLink::SendUSB() {
    if (!HidDevice) return;
    HeldHidLamp held(*HidDevice);
    tessarine::SendUSB(state_, &held);
}

// Every pass starts from "not found"; only the lamp's recognition replaces it.
void LampLink::HidCtlDeviceChange(QObject* /*Sender*/) {
    view_.ShowLampNotFound();
    HidCtl.Enumerate();
}

bool LampLink::HidCtlEnumerate(THidDevice& HidDev, int Idx) {
    if (!IsLampIdentity(HidDev.VendorID(), HidDev.ProductID())) return true;

    THidDevice* checkedOut = nullptr;
    if (HidCtl.CheckOutByIndex(checkedOut, Idx)) {
        // A second lamp takes over; the first is given back rather than left
        // lent out with its reports still coming in.
        if (HidDevice) HidCtl.CheckIn(HidDevice);
        HidDevice = checkedOut;
    } else if (!HidDevice) {
        return true;
    }
    // Refused: the held lamp, found again after another device came.

    view_.ShowLampRecognised(HidDevice->SerialNumberString(), HidDevice->ProductString(),
                             HidDevice->ManufacturerString());
    // Stays red for the rest of the run. No mode button, no layout.
    view_.TurnAutoCaptionRed();
    state_.WorkMode = ModeAuto;
    SendUSB();
    return true;
}

void LampLink::HidCtlDeviceData(THidDevice& /*HidDev*/, std::uint8_t /*ReportID*/, const std::uint8_t* Data,
                                std::uint16_t Size) {
    InterpretLampStatusReport(state_, std::span<const std::uint8_t>(Data, Size), view_);
}

// Any device that goes gives the lamp up; the pass that follows finds it
// again if it is still there. The lamp display is left to that pass.
void LampLink::HidCtlDeviceUnplug(THidDevice& HidDev) {
    view_.DisableAllControls();
    THidDevice* held = std::exchange(HidDevice, nullptr);
    if (!held) return;
    if (held == &HidDev)
        // The controller still looks at the gone lamp after this handler.
        HidCtl.CheckInLater(held);
    else
        // At once, so that this notice's pass can check it out again.
        HidCtl.CheckIn(held);
}

void LampLink::ReleaseLamp() {
    if (HidDevice) HidCtl.CheckIn(HidDevice);
}

void LampLink::HidCtlEvents::OnDeviceChange() { link_.HidCtlDeviceChange(&link_.HidCtl); }

bool LampLink::HidCtlEvents::OnEnumerate(THidDevice& device, int index) { return link_.HidCtlEnumerate(device, index); }

void LampLink::HidCtlEvents::OnDeviceData(THidDevice& device, std::uint8_t reportId, const std::uint8_t* data,
                                          std::uint16_t size) {
    link_.HidCtlDeviceData(device, reportId, data, size);
}

void LampLink::HidCtlEvents::OnDeviceUnplug(THidDevice& device) { link_.HidCtlDeviceUnplug(device); }

void LampLink::HidCtlEvents::OnDeviceInaccessible(const std::string& devicePath, std::uint16_t vendorId,
                                                  std::uint16_t productId) {
    link_.accessNotice_.DeviceInaccessible(devicePath, vendorId, productId);
}

}  // namespace tessarine
