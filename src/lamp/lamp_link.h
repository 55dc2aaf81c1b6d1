#pragma once

#include <QObject>

#include <cstdint>
#include <string>

#include "lamp/lamp_access_notice.h"
#include "lamp/lamp_link_view.h"
#include "platform/hid/hid_controller_events.h"
#include "platform/hid/hid_device_controller.h"
#include "state/shared_state.h"

namespace tessarine {

// The lamp link: finds the lamp among the HID devices, holds it, shows it and
// gives it up when a device goes; writes the lamp's output report and tells
// the user when the lamp's node cannot be opened. Owns the HID device
// controller, whose first scan runs once the event loop runs, and the held
// lamp, which stays the controller's object. Everything here runs on the GUI
// thread.
class LampLink {
public:
    // The state and the view must outlive the link; the view is first used
    // by the controller's first scan.
    LampLink(SharedState& state, LampLinkView& view);
    LampLink(const LampLink&) = delete;
    LampLink& operator=(const LampLink&) = delete;

    // Sends one report with the whole lamp state to the held lamp, if any.
    void SendUSB();

    // The HID device controller's handlers. Every pass of the controller
    // shows the lamp not found, then recognises it by its ids, holds it and
    // sends it a first report; any device that goes gives the lamp up.
    void HidCtlDeviceChange(QObject* Sender);
    bool HidCtlEnumerate(THidDevice& HidDev, int Idx);
    void HidCtlDeviceData(THidDevice& HidDev, std::uint8_t ReportID, const std::uint8_t* Data, std::uint16_t Size);
    void HidCtlDeviceUnplug(THidDevice& HidDev);

    // Gives the held lamp back to the controller, if one is held (closing).
    void ReleaseLamp();
    // The held lamp; null while none is held.
    THidDevice* HeldLamp() const { return HidDevice; }

private:
    // Passes the controller's events to the handlers above.
    class HidCtlEvents final : public THidControllerEvents {
    public:
        explicit HidCtlEvents(LampLink& link) : link_(link) {}
        void OnDeviceChange() override;
        bool OnEnumerate(THidDevice& device, int index) override;
        void OnDeviceData(THidDevice& device, std::uint8_t reportId, const std::uint8_t* data,
                          std::uint16_t size) override;
        void OnDeviceUnplug(THidDevice& device) override;
        void OnDeviceInaccessible(const std::string& devicePath, std::uint16_t vendorId,
                                  std::uint16_t productId) override;

    private:
        LampLink& link_;
    };

    SharedState& state_;
    LampLinkView& view_;
    LampAccessNotice accessNotice_;
    HidCtlEvents hidCtlEvents_{*this};
    // Made with the link; its first scan runs once the event loop runs.
    THidDeviceController HidCtl{hidCtlEvents_};
    THidDevice* HidDevice = nullptr;
};

}  // namespace tessarine
