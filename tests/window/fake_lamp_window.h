#pragma once

// The main window with a lamp on a scripted HID bus, for tests of whatever
// the window sends to the lamp or takes from it.
//
// The window's HID device controller runs against the fake hidapi
// (platform/hid/fake_hidapi/fake_hidapi.h). A test executable that uses this
// must link tessarine_fake_lamp_window and set
//     set_property(TARGET <test> PROPERTY TESSARINE_FAKE_HIDAPI ON)
// (tessarine_add_window_test in tests/window/CMakeLists.txt does both), and
// run inside a QApplication.
//
//     FakeLampWindow lamp;               // the window shown, activated and
//                                        // through its first scan: lamp held
//     const std::size_t mark = lamp.Mark();
//     lamp.frmMain().ui().cmdRuc->click();
//     ASSERT_EQ(lamp.ReportsSince(mark).size(), 1u);
//     EXPECT_EQ(lamp.LastReport()[LampControlByte::WorkMode], 2);
//
// Every report is the bytes the window wrote to the lamp in one write, the
// report id first (21 bytes for this lamp), its fields where
// lamp/lamp_report_layout.h puts them. The fixture starts from an empty
// bus and leaves one behind, so windows made later see no lamp.
//
// Order at start: the window's first showing counts as its first activation,
// which runs before the controller's first scan (a zero-time timer), finds no
// lamp and sends nothing. A window with the lamp has therefore sent one
// report when the constructor returns, the recognition's, whether shown or
// not (Show = false). To see the activation find no lamp and the lamp come
// later, start WithLamp = false and PlugLampIn().

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lamp/lamp_report_layout.h"
#include "platform/hid/fake_hidapi/fake_hidapi.h"
#include "support/event_loop.h"
#include "window/main_window.h"

namespace tessarine::lamp_test {

using namespace std::chrono_literals;
using TReport = std::vector<std::uint8_t>;
using TReports = std::vector<TReport>;

// The lamp as the fake bus presents it: vendor 0xFAFA, product 3, serial
// "00000042", product "Colour music lamp", manufacturer "Lamp works", an
// input report of 11 and an output report of 20 data bytes without report
// ids (so an output report length of 21 with the id).
fake_hidapi::TFakeDevice TestLamp();

// Eleven data bytes of the lamp's input report: levels R, Y, G, B, the
// colour-change delay (units of 255 ms), firmware major and minor; the rest 0.
TReport LampInput(std::uint8_t levelR, std::uint8_t levelY, std::uint8_t levelG, std::uint8_t levelB,
                  std::uint8_t delay, std::uint8_t versionMajor, std::uint8_t versionMinor);

// What is on the bus when the window is made.
struct FakeLampSetup {
    bool WithLamp = true;
    fake_hidapi::TFakeDevice Lamp = TestLamp();
    // Other HID devices listed before and after the lamp.
    std::vector<fake_hidapi::TFakeDevice> Before;
    std::vector<fake_hidapi::TFakeDevice> After;
    // Shows and activates the window as the program does; otherwise the
    // window stays hidden and its activation handler never runs.
    bool Show = true;
};

class FakeLampWindow {
public:
    // Scripts the bus, makes the window and runs the event loop through the
    // controller's first scan; with a lamp, until the window holds it (the
    // test fails otherwise).
    explicit FakeLampWindow(FakeLampSetup setup = {});
    ~FakeLampWindow();
    FakeLampWindow(const FakeLampWindow&) = delete;
    FakeLampWindow& operator=(const FakeLampWindow&) = delete;

    TfrmMain& frmMain() { return *frmMain_; }
    Ui::TfrmMain& ui() { return frmMain_->ui(); }

    // The lamp's node; empty when the bus started without one and none was plugged in.
    const std::string& LampPath() const { return lampPath_; }
    // Paths of the other devices of the setup, in list order.
    const std::vector<std::string>& OtherPaths() const { return otherPaths_; }

    // Every report written to the lamp (to each lamp plugged in, in turn), oldest first.
    TReports Reports() const;
    // The count of reports so far, to pass to ReportsSince.
    std::size_t Mark() const { return Reports().size(); }
    TReports ReportsSince(std::size_t mark) const;
    // The newest report; an empty one (and a failed test) when none was written.
    TReport LastReport() const;

    // One device notice after the change, handled before these return.
    // Plugs a device in (at the end of the list) and returns its node.
    std::string PlugIn(fake_hidapi::TFakeDevice device);
    // Plugs TestLamp() in again after UnplugLamp; it becomes LampPath().
    void PlugLampIn();
    void Unplug(const std::string& path);
    void UnplugLamp() { Unplug(lampPath_); }
    // A notice that neither adds nor removes a device.
    void Notice();

    // The lamp sends one input report (the data bytes, no report id); returns
    // once the window has handled it and every report queued before it.
    // Status panel 0 is emptied first, so that the handling shows there: use
    // it for reports of at least 11 bytes.
    void DeliverInputReport(const TReport& data);
    // The lamp sends one input report without waiting for the window, e.g.
    // one it ignores; the next DeliverInputReport returns after it.
    void QueueInputReport(const TReport& data);

private:
    void DeliverNotice();

    std::vector<std::string> lampPaths_;
    std::string lampPath_;
    int inputQueued_ = 0;
    std::vector<std::string> otherPaths_;
    std::unique_ptr<TfrmMain> frmMain_;
};

}  // namespace tessarine::lamp_test
