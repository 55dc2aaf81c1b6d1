// What the lamp receives from the window's life and its mode buttons: one
// report per button press, none from a refused "ЦМУ" or an exit answered No,
// a last one in mode 1 at closing, and what a lamp held before the first
// activation gets.
#include <QCoreApplication>
#include <QMessageBox>
#include <QWindow>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/fake_wave_input.h"
#include "platform/audio/wave_in_notice.h"
#include "support/tone_block.h"
#include "window/fake_lamp_window.h"
#include "window/program_fixture.h"

namespace tessarine {
namespace {

using namespace lamp_test;
namespace fake = fake_hidapi;

// The program's window holding the scripted lamp, with a sound input the
// test feeds.
class LampReportsTest : public ::testing::Test {
protected:
    explicit LampReportsTest(FakeLampSetup setup = {}) : lamp_(std::move(setup)) {
        auto input = std::make_unique<FakeWaveInput>();
        input_ = input.get();
        frmMain().Sound().SetWaveInput(std::move(input));
    }

    TfrmMain& frmMain() { return lamp_.frmMain(); }
    Ui::TfrmMain& ui() { return lamp_.ui(); }
    FakeLampWindow& lamp() { return lamp_; }
    FakeWaveInput& input() { return *input_; }
    const ErrorBoxRecorder& errors() const { return errors_; }

    static void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    // One block of sound, and the window handles its notice.
    void Deliver(const std::vector<std::int16_t>& sound) {
        input().DeliverSound(sound);
        QCoreApplication::sendPostedEvents(&frmMain().Sound(), WaveInDataEvent::EventType());
    }

private:
    ErrorBoxRecorder errors_;
    FakeLampWindow lamp_;
    FakeWaveInput* input_ = nullptr;  // owned by the window
};

struct ButtonMode {
    const char* button;
    std::uint8_t mode;
};

const ButtonMode kButtons[] = {
    {"cmdOff", ModeOff}, {"cmdAvt", ModeAuto}, {"cmdRuc", ModeManual}, {"cmdCmu", ModeCmu}, {"cmdTime", ModeTime},
};

// Each press, also of the button already down, ends with exactly one report
// carrying the new mode; "Автомат" also carries its new random number.
TEST_F(LampReportsTest, EveryButtonPressSendsOneReportWithTheNewMode) {
    for (const ButtonMode& first : kButtons) {
        for (const ButtonMode& second : kButtons) {
            SCOPED_TRACE(std::string(first.button) + " then " + second.button);
            for (const ButtonMode& press : {first, second}) {
                const std::size_t mark = lamp().Mark();
                Click(frmMain().findChild<QWidget*>(QString::fromLatin1(press.button)));
                const TReports sent = lamp().ReportsSince(mark);
                ASSERT_EQ(sent.size(), 1u) << press.button;
                ASSERT_EQ(sent[0].size(), LampControlReportLength);
                EXPECT_EQ(sent[0][LampControlByte::WorkMode], press.mode) << press.button;
                EXPECT_EQ(sent[0][LampControlByte::RandomNumber], frmMain().State().RandomNumber & 0xFF);
            }
        }
    }
    EXPECT_TRUE(errors().texts().isEmpty());
}

// "Выключить" first after the start: from mode 1 to 0, no capture call.
TEST_F(LampReportsTest, OffFirstAfterTheStartSendsModeZero) {
    ASSERT_EQ(frmMain().State().WorkMode, ModeAuto);
    const std::size_t mark = lamp().Mark();
    Click(ui().cmdOff);
    const TReports sent = lamp().ReportsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][LampControlByte::WorkMode], ModeOff);
    EXPECT_TRUE(input().Calls().empty());
}

// Leaving mode 3 the report still carries the last block's outputs.
TEST_F(LampReportsTest, LeavingColourMusicSendsTheLastOutputs) {
    Click(ui().cmdCmu);
    const std::size_t mark = lamp().Mark();
    Deliver(ToneBlock(1000, 10000));
    ASSERT_EQ(lamp().ReportsSince(mark).size(), 1u) << "one report per block";
    const std::uint8_t green = lamp().LastReport()[LampControlByte::OutG];
    ASSERT_GT(green, 0);

    Click(ui().cmdRuc);
    QCoreApplication::sendPostedEvents(&frmMain().Sound(), WaveInDataEvent::EventType());
    const TReports sent = lamp().ReportsSince(mark + 1);
    ASSERT_EQ(sent.size(), 1u) << "the stop's block brings no report";
    EXPECT_EQ(sent[0][LampControlByte::WorkMode], ModeManual);
    EXPECT_EQ(sent[0][LampControlByte::OutG], green);
}

// A "ЦМУ" press that the chart refuses ends before the capture and the report.
TEST_F(LampReportsTest, RefusedColourMusicSendsNothing) {
    {
        const QSignalBlocker quiet(ui().seChXot);
        ui().seChXot->setValue(10010);
    }
    const std::size_t mark = lamp().Mark();
    Click(ui().cmdCmu);
    EXPECT_EQ(errors().texts(), QStringList{QStringLiteral("Axis Minimum Value must be <= Maximum")});
    EXPECT_TRUE(lamp().ReportsSince(mark).empty());
    EXPECT_TRUE(input().Calls().empty());
    EXPECT_EQ(frmMain().State().WorkMode, ModeCmu);
}

TEST_F(LampReportsTest, ExitAnsweredNoSendsNothingAndYesSendsTheLastReport) {
    Click(ui().cmdRuc);
    QMessageBox::StandardButton answer = QMessageBox::No;
    frmMain().SetExitQuestion([&answer](QWidget*, const QString&, const QString&) { return answer; });

    std::size_t mark = lamp().Mark();
    Click(ui().cmdExit);
    EXPECT_TRUE(lamp().ReportsSince(mark).empty());
    EXPECT_NE(frmMain().Lamp().HeldLamp(), nullptr);
    EXPECT_TRUE(frmMain().isVisible());

    answer = QMessageBox::Yes;
    mark = lamp().Mark();
    Click(ui().cmdExit);
    const TReports sent = lamp().ReportsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][LampControlByte::WorkMode], ModeAuto);
    EXPECT_EQ(frmMain().Lamp().HeldLamp(), nullptr);
    EXPECT_FALSE(frmMain().isVisible());
}

// Closed by the close box in mode 3: the capture closes, one report in mode 1
// goes out, the lamp is given back, and the stop's block sends nothing more.
TEST_F(LampReportsTest, ClosingInColourMusicClosesTheCaptureThenSendsModeOne) {
    Click(ui().cmdCmu);
    Deliver(ToneBlock(1000, 10000));
    input().ClearCalls();
    const std::size_t mark = lamp().Mark();

    frmMain().windowHandle()->close();
    QCoreApplication::sendPostedEvents(&frmMain().Sound(), WaveInDataEvent::EventType());

    EXPECT_EQ(input().CallNames(), (std::vector<std::string>{"Reset", "UnprepareHeader", "Close"}));
    const TReports sent = lamp().ReportsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][LampControlByte::WorkMode], ModeAuto);
    EXPECT_EQ(frmMain().Lamp().HeldLamp(), nullptr);
    EXPECT_EQ(fake::OpenHandleCount(lamp().LampPath()), 1) << "only the controller's own handle stays open";
}

FakeLampSetup WithoutLamp() {
    FakeLampSetup setup;
    setup.WithLamp = false;
    return setup;
}

FakeLampSetup Hidden() {
    FakeLampSetup setup;
    setup.Show = false;
    return setup;
}

class NoLampTest : public LampReportsTest {
protected:
    NoLampTest() : LampReportsTest(WithoutLamp()) {}
};

// Without a lamp every step runs, and nothing is written or released.
TEST_F(NoLampTest, ClosingSendsNothing) {
    Click(ui().cmdCmu);
    frmMain().close();
    EXPECT_TRUE(lamp().Reports().empty());
    EXPECT_EQ(fake::TotalOpenHandles(), 0);
    EXPECT_EQ(frmMain().State().WorkMode, ModeAuto);
    EXPECT_EQ(input().OpenDeviceCount(), 0u);
}

class LampBeforeActivationTest : public LampReportsTest {
protected:
    LampBeforeActivationTest() : LampReportsTest(Hidden()) {}
};

// Shown only after the first scan found the lamp (as when started minimised):
// the lamp stays held and shown, and the activation's report reaches it with
// mode 1 and the random number drawn then.
TEST_F(LampBeforeActivationTest, TheFirstActivationKeepsTheLampAndSendsToIt) {
    ASSERT_NE(frmMain().Lamp().HeldLamp(), nullptr);
    const std::size_t mark = lamp().Mark();

    frmMain().show();
    frmMain().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain()));

    EXPECT_NE(frmMain().Lamp().HeldLamp(), nullptr);
    EXPECT_TRUE(ui().LED1->status());
    EXPECT_EQ(ui().StatusBar->panelText(1), QStringLiteral(" Устройство подключено"));
    const TReports sent = lamp().ReportsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][LampControlByte::WorkMode], ModeAuto);
    EXPECT_LT(frmMain().State().RandomNumber, 35596);
    EXPECT_EQ(sent[0][LampControlByte::RandomNumber], frmMain().State().RandomNumber & 0xFF);

    // The lamp is still the window's to give back at closing.
    frmMain().close();
    EXPECT_EQ(frmMain().Lamp().HeldLamp(), nullptr);
}

}  // namespace
}  // namespace tessarine
