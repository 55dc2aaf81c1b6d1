// The lamp link on the real window over scripted HID devices: finding the
// lamp, showing it, sending it the first report, giving it up when devices
// go, and the lamp's input reports.
#include <gtest/gtest.h>

#include <QLocale>
#include <QMap>
#include <QTest>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/win_color.h"
#include "window/fake_lamp_window.h"

namespace tessarine::lamp_test {
namespace {

namespace fake = fake_hidapi;

constexpr const char* kModeButtons[] = {"cmdOff", "cmdAvt", "cmdRuc", "cmdCmu", "cmdTime"};

void ExpectNotFound(Ui::TfrmMain& ui) {
    EXPECT_EQ(ui.StatusBar->panelText(1), QStringLiteral(" Не найдено HID устройство"));
    EXPECT_EQ(ui.StatusBar->panelText(2), QStringLiteral(" Серийный номер: ?"));
    EXPECT_EQ(ui.StatusBar->panelText(0), QStringLiteral(" Версия ПО МК: ?"));
    EXPECT_EQ(ui.lblPRD->text(), QString());
    EXPECT_EQ(ui.lblMAN->text(), QString());
    EXPECT_FALSE(ui.LED1->status());
}

void ExpectRecognised(Ui::TfrmMain& ui, const QString& serial = QStringLiteral("00000042"),
                      const QString& product = QStringLiteral("Colour music lamp"),
                      const QString& manufacturer = QStringLiteral("Lamp works")) {
    EXPECT_EQ(ui.StatusBar->panelText(1), QStringLiteral(" Устройство подключено"));
    EXPECT_EQ(ui.StatusBar->panelText(2), QStringLiteral(" Серийный номер: ") + serial);
    EXPECT_TRUE(ui.LED1->status());
    EXPECT_EQ(ui.lblPRD->text(), product);
    EXPECT_EQ(ui.lblMAN->text(), QLatin1Char('"') + manufacturer + QLatin1Char('"'));
    EXPECT_EQ(FontColor(ui.cmdAvt), clRed);
}

// Which named controls are enabled: the layout in force.
QMap<QString, bool> Layout(TfrmMain& frmMain) {
    QMap<QString, bool> enabled;
    for (const QWidget* control : frmMain.findChildren<QWidget*>())
        if (!control->objectName().isEmpty()) enabled.insert(control->objectName(), control->isEnabled());
    return enabled;
}

std::vector<bool> ModeButtonsDown(FakeLampWindow& lamp) {
    std::vector<bool> down;
    for (const char* name : kModeButtons)
        down.push_back(lamp.frmMain().findChild<ModeButton*>(QString::fromLatin1(name))->isDown());
    return down;
}

FakeLampSetup BusWith(bool withLamp, std::vector<fake::TFakeDevice> before = {},
                      std::vector<fake::TFakeDevice> after = {}) {
    FakeLampSetup setup;
    setup.WithLamp = withLamp;
    setup.Before = std::move(before);
    setup.After = std::move(after);
    return setup;
}

void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

// The layout of the off mode, as a window shows it before any button.
QMap<QString, bool> OffLayout() {
    FakeLampWindow lampless(BusWith(false));
    return Layout(lampless.frmMain());
}

// --- Start ---

struct StartCase {
    std::string name;
    std::vector<fake::TFakeDevice> before;
    std::vector<fake::TFakeDevice> after;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class LampAtStart : public ::testing::TestWithParam<StartCase> {};

// The first scan recognises the lamp wherever it stands and sends one report
// in mode 1, pressing no button and changing no layout. (The window stays
// hidden, so that the activation's own report does not count here.)
TEST_P(LampAtStart, IsRecognisedByTheFirstScanWithOneReport) {
    const QMap<QString, bool> offLayout = OffLayout();
    FakeLampSetup setup = BusWith(true, GetParam().before, GetParam().after);
    setup.Show = false;
    FakeLampWindow lamp(setup);

    ASSERT_NE(lamp.frmMain().Lamp().HeldLamp(), nullptr);
    EXPECT_EQ(lamp.frmMain().Lamp().HeldLamp()->DevicePath(), lamp.LampPath());
    ExpectRecognised(lamp.ui());
    EXPECT_EQ(lamp.ui().StatusBar->panelText(0), QStringLiteral(" Версия ПО МК: ?"));
    EXPECT_EQ(lamp.frmMain().State().WorkMode, ModeAuto);

    const TReports reports = lamp.Reports();
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].size(), LampControlReportLength);
    EXPECT_EQ(reports[0][LampControlByte::WorkMode], 1);

    EXPECT_EQ(ModeButtonsDown(lamp), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(Layout(lamp.frmMain()), offLayout);
    for (const std::string& other : lamp.OtherPaths()) EXPECT_TRUE(fake::WrittenReports(other).empty()) << other;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LampAtStart,
    ::testing::Values(StartCase{"Alone", {}, {}},
                      StartCase{"FirstOthersAfter", {}, {fake::OtherDevice(0x046D, 0xC077), fake::OtherDevice(1, 2)}},
                      StartCase{
                          "LastOthersBefore", {fake::OtherDevice(0x046D, 0xC077), fake::OtherDevice(0xFAFA, 4)}, {}}),
    [](const auto& info) { return info.param.name; });

// Shown as the program shows it, whichever of the first scan and the first
// activation comes first, the window ends holding and showing the lamp, and
// everything it sent asked for mode 1.
TEST(LampAtStartShown, EndsRecognisedWithEveryReportInModeOne) {
    FakeLampWindow lamp;

    ASSERT_NE(lamp.frmMain().Lamp().HeldLamp(), nullptr);
    ExpectRecognised(lamp.ui());
    EXPECT_EQ(lamp.frmMain().State().WorkMode, ModeAuto);
    const TReports reports = lamp.Reports();
    ASSERT_FALSE(reports.empty());
    for (const TReport& report : reports) EXPECT_EQ(report[LampControlByte::WorkMode], 1);
    EXPECT_EQ(lamp.LastReport()[LampControlByte::RandomNumber], lamp.frmMain().State().RandomNumber & 0xFF);
}

struct NoLampCase {
    std::string name;
    std::vector<fake::TFakeDevice> devices;
};

void PrintTo(const NoLampCase& c, std::ostream* out) { *out << c.name; }

class NoLampAtStart : public ::testing::TestWithParam<NoLampCase> {};

// Nothing with both the lamp's ids is the lamp: the not-found column stays
// and nothing is written anywhere.
TEST_P(NoLampAtStart, LeavesTheLampNotFound) {
    FakeLampWindow lamp(BusWith(false, GetParam().devices));

    EXPECT_EQ(lamp.frmMain().Lamp().HeldLamp(), nullptr);
    ExpectNotFound(lamp.ui());
    EXPECT_NE(FontColor(lamp.ui().cmdAvt), clRed);
    EXPECT_EQ(lamp.frmMain().State().WorkMode, ModeAuto);  // the activation's
    for (const std::string& other : lamp.OtherPaths()) EXPECT_TRUE(fake::WrittenReports(other).empty()) << other;
}

INSTANTIATE_TEST_SUITE_P(Lists, NoLampAtStart,
                         ::testing::Values(NoLampCase{"NoDevice", {}},
                                           NoLampCase{"OtherDevice", {fake::OtherDevice(0x046D, 0xC077)}},
                                           NoLampCase{"LampVendorOtherProduct", {fake::OtherDevice(0xFAFA, 4)}},
                                           NoLampCase{"LampProductOtherVendor", {fake::OtherDevice(0xFAFB, 3)}}),
                         [](const auto& info) { return info.param.name; });

// A lamp without strings shows the fixed parts alone.
TEST(LampStrings, MissingStringsShowNothingAfterTheFixedText) {
    fake::TFakeDevice bare = TestLamp();
    bare.SerialNumber.reset();
    bare.Product.reset();
    bare.Manufacturer.reset();
    FakeLampSetup setup;
    setup.Lamp = bare;
    FakeLampWindow lamp(setup);

    ExpectRecognised(lamp.ui(), QString(), QString(), QString());
    EXPECT_EQ(lamp.ui().StatusBar->panelText(2), QStringLiteral(" Серийный номер: "));
    EXPECT_EQ(lamp.ui().lblMAN->text(), QStringLiteral("\"\""));
}

// --- Devices coming and going while the lamp is held ---

class LampHeld : public ::testing::Test {
protected:
    void SetUp() override {
        offLayout = OffLayout();
        lamp.emplace(BusWith(true, {}, {fake::OtherDevice(0x046D, 0xC077)}));
        // A mode other than 1 with its own layout, to see what the lamp link changes.
        Click(lamp->ui().cmdRuc);
        ASSERT_EQ(lamp->frmMain().State().WorkMode, ModeManual);
        manualLayout = Layout(lamp->frmMain());
        ASSERT_NE(manualLayout, offLayout);
    }

    QMap<QString, bool> offLayout;
    QMap<QString, bool> manualLayout;
    std::optional<FakeLampWindow> lamp;
    const std::vector<bool> manualDown{false, false, true, false, false};
};

TEST_F(LampHeld, LampRemovedIsGivenUpWithTheOffLayoutAndNoReport) {
    const std::size_t mark = lamp->Mark();
    const std::string gonePath = lamp->LampPath();
    lamp->UnplugLamp();

    EXPECT_EQ(lamp->frmMain().Lamp().HeldLamp(), nullptr);
    EXPECT_EQ(Layout(lamp->frmMain()), offLayout);
    ExpectNotFound(lamp->ui());
    EXPECT_EQ(FontColor(lamp->ui().cmdAvt), clRed);
    EXPECT_EQ(lamp->frmMain().State().WorkMode, ModeManual);
    EXPECT_EQ(ModeButtonsDown(*lamp), manualDown);
    // The gone lamp is given back once the controller is done with the notice.
    EXPECT_TRUE(RunEventLoopUntil([&] { return fake::OpenHandleCount(gonePath) == 0; }));

    // Nothing reaches a lamp that is gone, whatever the window does.
    Click(lamp->ui().cmdAvt);
    EXPECT_TRUE(lamp->ReportsSince(mark).empty());

    // Plugged in again: recognised anew, one report.
    lamp->PlugLampIn();
    ASSERT_NE(lamp->frmMain().Lamp().HeldLamp(), nullptr);
    EXPECT_EQ(lamp->frmMain().Lamp().HeldLamp()->DevicePath(), lamp->LampPath());
    ExpectRecognised(lamp->ui());
    ASSERT_EQ(lamp->ReportsSince(mark).size(), 1u);
    EXPECT_EQ(lamp->LastReport()[LampControlByte::WorkMode], 1);
}

TEST(LampRemoved, AloneOnTheBusLeavesTheNotFoundColumn) {
    FakeLampWindow lamp;
    const std::size_t mark = lamp.Mark();
    lamp.UnplugLamp();

    EXPECT_EQ(lamp.frmMain().Lamp().HeldLamp(), nullptr);
    ExpectNotFound(lamp.ui());
    EXPECT_TRUE(lamp.ReportsSince(mark).empty());
}

// Another device went: the off layout, and the same notice finds the lamp
// again, sets mode 1 and sends once; the buttons stay as they were.
TEST_F(LampHeld, AnotherDeviceRemovedGivesTheLampUpAndFindsItAgain) {
    const std::size_t mark = lamp->Mark();
    lamp->Unplug(lamp->OtherPaths()[0]);

    ASSERT_NE(lamp->frmMain().Lamp().HeldLamp(), nullptr);
    EXPECT_EQ(lamp->frmMain().Lamp().HeldLamp()->DevicePath(), lamp->LampPath());
    EXPECT_TRUE(lamp->frmMain().Lamp().HeldLamp()->IsCheckedOut());
    ExpectRecognised(lamp->ui());
    EXPECT_EQ(Layout(lamp->frmMain()), offLayout);
    EXPECT_EQ(lamp->frmMain().State().WorkMode, ModeAuto);
    EXPECT_EQ(ModeButtonsDown(*lamp), manualDown);
    const TReports sent = lamp->ReportsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][LampControlByte::WorkMode], 1);
}

// Another device came: the held lamp is found again and kept; its display
// is written anew, mode 1, one report; the layout stays.
TEST_F(LampHeld, AnotherDeviceAddedKeepsTheSameLampAndSendsOnce) {
    THidDevice* held = lamp->frmMain().Lamp().HeldLamp();
    lamp->ui().StatusBar->setPanelText(1, QString());
    const std::size_t mark = lamp->Mark();
    lamp->PlugIn(fake::OtherDevice(1, 2));

    EXPECT_EQ(lamp->frmMain().Lamp().HeldLamp(), held);
    ExpectRecognised(lamp->ui());
    EXPECT_EQ(Layout(lamp->frmMain()), manualLayout);
    EXPECT_EQ(ModeButtonsDown(*lamp), manualDown);
    EXPECT_EQ(lamp->frmMain().State().WorkMode, ModeAuto);
    const TReports sent = lamp->ReportsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][LampControlByte::WorkMode], 1);
}

TEST_F(LampHeld, NoticeWithoutChangeDoesNothing) {
    THidDevice* held = lamp->frmMain().Lamp().HeldLamp();
    const std::size_t mark = lamp->Mark();
    lamp->Notice();

    EXPECT_EQ(lamp->frmMain().Lamp().HeldLamp(), held);
    EXPECT_EQ(lamp->frmMain().State().WorkMode, ModeManual);
    EXPECT_EQ(Layout(lamp->frmMain()), manualLayout);
    ExpectRecognised(lamp->ui());
    EXPECT_TRUE(lamp->ReportsSince(mark).empty());
}

// Closing sends the last report in mode 1 and gives the lamp back.
TEST_F(LampHeld, ClosingGivesTheLampBack) {
    const std::size_t mark = lamp->Mark();
    lamp->frmMain().close();

    EXPECT_EQ(lamp->frmMain().Lamp().HeldLamp(), nullptr);
    EXPECT_EQ(fake::OpenHandleCount(lamp->LampPath()), 1) << "only the controller's own handle stays open";
    const TReports sent = lamp->ReportsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][LampControlByte::WorkMode], 1);
}

// --- Input reports ---

class LampInputReports : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    int Position(ColorTrackBar* bar) { return bar->position(); }
    std::vector<int> Levels() {
        return {lamp.ui().tbR->position(), lamp.ui().tbY->position(), lamp.ui().tbG->position(),
                lamp.ui().tbB->position()};
    }

    FakeLampWindow lamp;
};

// Outside mode 1 a report shows the firmware version and nothing else.
TEST_F(LampInputReports, ShowTheVersionInEveryModeAndMoveNothingOutsideModeOne) {
    const QString delayBefore = lamp.ui().lblZad->text();
    for (const std::int32_t mode : {ModeOff, ModeManual, ModeCmu, ModeTime}) {
        SCOPED_TRACE(mode);
        lamp.frmMain().State().WorkMode = mode;
        const std::size_t mark = lamp.Mark();
        lamp.DeliverInputReport(LampInput(10, 20, 30, 40, 1, 2, 13));

        EXPECT_EQ(lamp.ui().StatusBar->panelText(0), QStringLiteral(" Версия ПО МК: 2.13"));
        EXPECT_EQ(Levels(), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(lamp.ui().lblZad->text(), delayBefore);
        EXPECT_TRUE(lamp.ReportsSince(mark).empty());
    }
    lamp.frmMain().State().WorkMode = ModeAuto;
    lamp.DeliverInputReport(LampInput(0, 0, 0, 0, 0, 1, 10));
    EXPECT_EQ(lamp.ui().StatusBar->panelText(0), QStringLiteral(" Версия ПО МК: 1.10"));
}

// Each bar that moves sends one report at once, in the order R, Y, G, B, each
// carrying the levels stored so far.
TEST_F(LampInputReports, InModeOneEachMovedBarSendsOneReportInChannelOrder) {
    ASSERT_EQ(lamp.frmMain().State().WorkMode, ModeAuto);
    std::size_t mark = lamp.Mark();
    lamp.DeliverInputReport(LampInput(11, 22, 33, 44, 1, 1, 0));
    EXPECT_EQ(Levels(), (std::vector<int>{11, 22, 33, 44}));
    EXPECT_EQ(lamp.frmMain().State().LampB, 44);
    TReports sent = lamp.ReportsSince(mark);
    ASSERT_EQ(sent.size(), 4u);
    const std::vector<std::vector<int>> levelsSent{{11, 0, 0, 0}, {11, 22, 0, 0}, {11, 22, 33, 0}, {11, 22, 33, 44}};
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ((std::vector<int>{sent[i][LampControlByte::LampR], sent[i][LampControlByte::LampY],
                                    sent[i][LampControlByte::LampG], sent[i][LampControlByte::LampB]}),
                  levelsSent[i])
            << "report " << i;

    // Red and blue differ: two reports, red first.
    mark = lamp.Mark();
    lamp.DeliverInputReport(LampInput(99, 22, 33, 77, 1, 1, 0));
    sent = lamp.ReportsSince(mark);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][LampControlByte::LampR], 99);
    EXPECT_EQ(sent[0][LampControlByte::LampB], 44);
    EXPECT_EQ(sent[1][LampControlByte::LampR], 99);
    EXPECT_EQ(sent[1][LampControlByte::LampB], 77);

    // The same levels again: nothing moves, nothing is sent.
    mark = lamp.Mark();
    lamp.DeliverInputReport(LampInput(99, 22, 33, 77, 1, 1, 0));
    EXPECT_TRUE(lamp.ReportsSince(mark).empty());
}

TEST_F(LampInputReports, InModeOneShowTheDelayInSeconds) {
    for (const auto& [delay, caption] :
         {std::pair<std::uint8_t, const char*>{1, "0.25 сек"}, {3, "0.76 сек"}, {255, "65.03 сек"}, {0, "0.00 сек"}}) {
        lamp.DeliverInputReport(LampInput(0, 0, 0, 0, delay, 1, 0));
        EXPECT_EQ(lamp.ui().lblZad->text(), QString::fromUtf8(caption)) << int{delay};
    }
}

// A report too short for the lamp's layout moves nothing and sends nothing.
TEST_F(LampInputReports, ShortReportIsIgnored) {
    const std::size_t mark = lamp.Mark();
    lamp.QueueInputReport({50, 60, 70, 80, 4, 9, 9, 0, 0, 0});
    lamp.DeliverInputReport(LampInput(0, 0, 0, 0, 0, 3, 4));

    EXPECT_EQ(Levels(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(lamp.ui().StatusBar->panelText(0), QStringLiteral(" Версия ПО МК: 3.4"));
    EXPECT_TRUE(lamp.ReportsSince(mark).empty());
}

}  // namespace
}  // namespace tessarine::lamp_test
