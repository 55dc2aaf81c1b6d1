#include <span>
#include <utility>

#include "lamp/lamp_status_report.h"
#include "lamp/send_usb.h"
#include "platform/hid/lamp_access_notice.h"
#include "platform/widgets/win_color.h"
#include "window/lamp_display.h"
#include "window/main_window.h"
#include "window/subrout.h"

// The lamp link: finds the lamp among the HID devices, holds it, shows it and
// gives it up when a device goes. The controller raises every event on the
// GUI thread.

namespace tessarine {

void TfrmMain::SendUSB() { tessarine::SendUSB(State(), HidDevice); }

// Every pass starts from "not found"; only the lamp's recognition replaces it.
void TfrmMain::HidCtlDeviceChange(QObject* /*Sender*/) {
    ShowLampNotFound(ui());
    HidCtl.Enumerate();
}

bool TfrmMain::HidCtlEnumerate(THidDevice& HidDev, int Idx) {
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

    ShowLampRecognised(ui(), HidDevice->SerialNumberString(), HidDevice->ProductString(),
                       HidDevice->ManufacturerString());
    // Stays red for the rest of the run. No mode button, no layout.
    SetFontColor(ui().cmdAvt, clRed);
    State().WorkMode = ModeAuto;
    SendUSB();
    return true;
}

void TfrmMain::HidCtlDeviceData(THidDevice& /*HidDev*/, std::uint8_t /*ReportID*/, const std::uint8_t* Data,
                                std::uint16_t Size) {
    WindowLampStatusDisplay display(ui());
    InterpretLampStatusReport(State(), std::span<const std::uint8_t>(Data, Size), display);
}

// Any device that goes gives the lamp up; the pass that follows finds it
// again if it is still there. The lamp display is left to that pass.
void TfrmMain::HidCtlDeviceUnplug(THidDevice& HidDev) {
    DisableAllControls(*this);
    THidDevice* held = std::exchange(HidDevice, nullptr);
    if (!held) return;
    if (held == &HidDev)
        // The controller still looks at the gone lamp after this handler.
        HidCtl.CheckInLater(held);
    else
        // At once, so that this notice's pass can check it out again.
        HidCtl.CheckIn(held);
}

void TfrmMain::ReleaseLamp() {
    if (HidDevice) HidCtl.CheckIn(HidDevice);
}

void TfrmMain::HidCtlEvents::OnDeviceChange() { frmMain_.HidCtlDeviceChange(&frmMain_.HidCtl); }

bool TfrmMain::HidCtlEvents::OnEnumerate(THidDevice& device, int index) {
    return frmMain_.HidCtlEnumerate(device, index);
}

void TfrmMain::HidCtlEvents::OnDeviceData(THidDevice& device, std::uint8_t reportId, const std::uint8_t* data,
                                          std::uint16_t size) {
    frmMain_.HidCtlDeviceData(device, reportId, data, size);
}

void TfrmMain::HidCtlEvents::OnDeviceUnplug(THidDevice& device) { frmMain_.HidCtlDeviceUnplug(device); }

}  // namespace tessarine
