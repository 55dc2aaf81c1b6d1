/*
 * Builds the real main window against a fake HID bus scripted per test and reads back what the
 * window wrote to the lamp. The constructor empties the bus, adds the Before devices, the lamp and
 * the After devices in that order, makes the window, shows it when asked, and runs the event loop
 * until the first scan holds the lamp. Reports joins the writes of every lamp path plugged in, so
 * a mark taken before an unplug stays valid after the lamp returns. Bus changes go through
 * DeliverNotice, which waits until the controller takes the notice; inputQueued_ counts queued
 * input reports so DeliverInputReport waits for all of them.
 */
#include "window/fake_lamp_window.h"

#include <gtest/gtest.h>

#include <QTest>

#include <utility>

namespace tessarine::lamp_test {

namespace fake = fake_hidapi;

fake::TFakeDevice TestLamp() { return fake::LampDevice(); }

TReport LampInput(std::uint8_t levelR, std::uint8_t levelY, std::uint8_t levelG, std::uint8_t levelB,
                  std::uint8_t delay, std::uint8_t versionMajor, std::uint8_t versionMinor) {
    using B = LampStatusByte;
    // Zero-filled to the full length, so bytes not named here stay 0.
    TReport data(LampStatusReportDataLength, 0);
    data[B::LevelR] = levelR, data[B::LevelY] = levelY, data[B::LevelG] = levelG, data[B::LevelB] = levelB;
    data[B::Delay] = delay;
    data[B::VersionMajor] = versionMajor, data[B::VersionMinor] = versionMinor;
    return data;
}

FakeLampWindow::FakeLampWindow(FakeLampSetup setup) {
    // Emptied first, so devices left by an earlier test do not appear.
    fake::Reset();
    for (auto& device : setup.Before) otherPaths_.push_back(fake::AddDevice(std::move(device)));
    if (setup.WithLamp) {
        lampPath_ = fake::AddDevice(std::move(setup.Lamp));
        lampPaths_.push_back(lampPath_);
    }
    for (auto& device : setup.After) otherPaths_.push_back(fake::AddDevice(std::move(device)));

    // Made only after the bus is filled, so the first scan sees every device.
    frmMain_ = std::make_unique<TfrmMain>();
    if (setup.Show) {
        frmMain_->show();
        frmMain_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frmMain_.get())) << "the window was not activated";
    }
    if (setup.WithLamp) {
        EXPECT_TRUE(RunEventLoopUntil([this] { return frmMain_->Lamp().HeldLamp() != nullptr; }))
            << "the first scan did not recognise the lamp";
    } else {
        // The first scan is a zero-time timer; a few rounds of the loop run it.
        RunEventLoopFor(50ms);
    }
}

FakeLampWindow::~FakeLampWindow() {
    // The window goes before the bus is emptied, leaving an empty bus for later windows.
    frmMain_.reset();
    fake::Reset();
}

TReports FakeLampWindow::Reports() const {
    TReports reports;
    for (const std::string& path : lampPaths_) {
        TReports written = fake::WrittenReports(path);
        reports.insert(reports.end(), written.begin(), written.end());
    }
    return reports;
}

TReports FakeLampWindow::ReportsSince(std::size_t mark) const {
    TReports reports = Reports();
    // A mark at or past the count gives an empty list instead of an out-of-range start.
    if (mark >= reports.size()) return {};
    return TReports(reports.begin() + static_cast<std::ptrdiff_t>(mark), reports.end());
}

TReport FakeLampWindow::LastReport() const {
    const TReports reports = Reports();
    EXPECT_FALSE(reports.empty()) << "no report was written to the lamp";
    return reports.empty() ? TReport{} : reports.back();
}

std::string FakeLampWindow::PlugIn(fake::TFakeDevice device) {
    const std::string path = fake::AddDevice(std::move(device));
    DeliverNotice();
    return path;
}

void FakeLampWindow::PlugLampIn() {
    lampPath_ = fake::AddDevice(TestLamp());
    lampPaths_.push_back(lampPath_);
    // The count is per lampPath_, which has just changed to the new node.
    inputQueued_ = 0;
    DeliverNotice();
}

void FakeLampWindow::Unplug(const std::string& path) {
    fake::RemoveDevice(path);
    DeliverNotice();
}

void FakeLampWindow::Notice() { DeliverNotice(); }

void FakeLampWindow::DeliverNotice() {
    // Read before raising, so the wait needs a take newer than this notice.
    const int before = fake::NoticesTaken();
    fake::RaiseNotice();
    // The controller handles the notice in the same call that takes it.
    EXPECT_TRUE(RunEventLoopUntil([before] { return fake::NoticesTaken() > before; }))
        << "the controller took no device notice";
}

void FakeLampWindow::QueueInputReport(const TReport& data) {
    ++inputQueued_;
    fake::QueueInputReport(lampPath_, data);
}

void FakeLampWindow::DeliverInputReport(const TReport& data) {
    // Emptied so that non-empty text afterwards shows this report was handled.
    ui().StatusBar->setPanelText(0, QString());
    QueueInputReport(data);
    // Includes reports queued earlier: one QueueInputReport then this call waits for two reads.
    const int expectedReads = inputQueued_;
    EXPECT_TRUE(RunEventLoopUntil([this, expectedReads] {
        return fake::InputReportsRead(lampPath_) >= expectedReads && !ui().StatusBar->panelText(0).isEmpty();
    })) << "the window did not handle the lamp's input report";
}

}  // namespace tessarine::lamp_test
