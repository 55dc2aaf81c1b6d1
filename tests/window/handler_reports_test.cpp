// What the setting handlers send to a held lamp: the lamp settings one report
// per change (the delay interlock one per nested run), the analysis settings
// and the background colour none.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "window/fake_lamp_window.h"

namespace tessarine {
namespace {

using lamp_test::FakeLampWindow;
using lamp_test::TReports;

using Delays = std::pair<int, int>;

// One (DelayMax, DelayMin) pair per report, in send order; at() throws on a report too short to
// hold them.
std::vector<Delays> DelaysOf(const TReports& reports) {
    std::vector<Delays> delays;
    for (const auto& report : reports)
        delays.emplace_back(report.at(LampControlByte::DelayMax), report.at(LampControlByte::DelayMin));
    return delays;
}

// lamp is declared first, so ui binds to a window that already holds the lamp.
class HandlerReportsTest : public ::testing::Test {
protected:
    FakeLampWindow lamp;
    Ui::TfrmMain& ui = lamp.ui();
};

struct InterlockCase {
    const char* name;
    bool setMax;
    double value;
    // The (max, min) pairs expected, innermost run first.
    std::vector<Delays> reports;
};

// Names the case in gtest output instead of dumping its fields.
void PrintTo(const InterlockCase& c, std::ostream* os) { *os << c.name; }

class DelayInterlockReportsTest : public HandlerReportsTest, public ::testing::WithParamInterface<InterlockCase> {};

// Each nested run reports before the run around it stores its own delay.
TEST_P(DelayInterlockReportsTest, OneReportPerRunInnermostFirst) {
    const InterlockCase& c = GetParam();
    // The asserts confirm the 40/5 start before anything is measured.
    ui.spMin->setValue(5);
    ui.spMax->setValue(40);
    ASSERT_EQ(lamp.frmMain().State().DelayMax, 40);
    ASSERT_EQ(lamp.frmMain().State().DelayMin, 5);

    // Taken after the setup, so only the reports of the change under test are counted.
    const std::size_t mark = lamp.Mark();
    (c.setMax ? ui.spMax : ui.spMin)->setValue(c.value);
    EXPECT_EQ(DelaysOf(lamp.ReportsSince(mark)), c.reports);
}

// MaxDownToMin: a max of 5 would meet the min of 5, so the nested min run lowers min to 4 and
// reports (40, 4) while max still holds 40, then the max run reports (5, 4). MinToTop sends three,
// one per nested run; a change that needs no interlock, as MaxRaised, sends one.
INSTANTIATE_TEST_SUITE_P(FromFortyAndFive, DelayInterlockReportsTest,
                         ::testing::Values(InterlockCase{"MaxDownToMin", true, 5, {{40, 4}, {5, 4}}},
                                           InterlockCase{"MaxToTwo", true, 2, {{40, 1}, {2, 1}}},
                                           InterlockCase{"MinUpToMax", false, 40, {{41, 5}, {41, 40}}},
                                           InterlockCase{"MinToTop", false, 255, {{40, 254}, {255, 254}, {255, 254}}},
                                           InterlockCase{"MaxRaised", true, 100, {{100, 5}}},
                                           InterlockCase{"MinLowered", false, 1, {{40, 1}}}),
                         [](const ::testing::TestParamInfo<InterlockCase>& info) { return info.param.name; });

TEST_F(HandlerReportsTest, ATrackBarSendsOnlyWhenItsPositionChanges) {
    std::size_t mark = lamp.Mark();
    ui.tbR->setPosition(77);
    TReports sent = lamp.ReportsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at(LampControlByte::LampR), 77);

    mark = lamp.Mark();
    ui.tbT->setPosition(10);
    sent = lamp.ReportsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at(LampControlByte::TimeStep), 10);

    mark = lamp.Mark();
    // Repeating 77, the values 256 and -1, and 0 for tbT must neither send nor change the stored
    // positions.
    ui.tbR->setPosition(77);
    ui.tbR->setPosition(256);
    ui.tbR->setPosition(-1);
    ui.tbT->setPosition(0);
    EXPECT_TRUE(lamp.ReportsSince(mark).empty());
    EXPECT_EQ(lamp.frmMain().State().LampR, 77);
    EXPECT_EQ(lamp.frmMain().State().TimeStep, 10);
}

TEST_F(HandlerReportsTest, BackgroundDelaySendsAndBackgroundColourWaitsForTheNextReport) {
    std::size_t mark = lamp.Mark();
    ui.tbZadF->setValue(1000.5);
    TReports sent = lamp.ReportsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    // 1000.5 is stored as 1000, which is 0x03E8: low byte 232, high byte 3.
    EXPECT_EQ(sent[0].at(LampControlByte::BackDelayLow), 1000 & 0xFF);
    EXPECT_EQ(sent[0].at(LampControlByte::BackDelayHigh), 1000 >> 8);

    mark = lamp.Mark();
    ui.seFB->setValue(200);
    // The colour is stored but not sent; it rides on the next report.
    EXPECT_TRUE(lamp.ReportsSince(mark).empty());
    EXPECT_EQ(lamp.frmMain().State().BackB, 200);

    // 65535 fills both delay bytes with 0xFF, and this report also carries BackB 200.
    ui.tbZadF->setValue(65535);
    sent = lamp.ReportsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at(LampControlByte::BackB), 200);
    EXPECT_EQ(sent[0].at(LampControlByte::BackDelayLow), 0xFF);
    EXPECT_EQ(sent[0].at(LampControlByte::BackDelayHigh), 0xFF);
}

TEST_F(HandlerReportsTest, AnalysisSettingsSendNothingInAnyMode) {
    // The shift differs each mode, so every edit changes value and fires again on every pass.
    for (std::int32_t mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        lamp.frmMain().State().WorkMode = mode;
        const double shift = mode + 1;
        const std::size_t mark = lamp.Mark();
        for (SpinEdit* edit : {ui.seNoiseR, ui.seNoiseY, ui.seNoiseG, ui.seNoiseB, ui.seZ,       ui.seMinR, ui.seMaxR,
                               ui.seMinY,   ui.seMaxY,   ui.seMinG,   ui.seMaxG,   ui.seMinB,    ui.seMaxB, ui.bR,
                               ui.bY,       ui.bG,       ui.bB,       ui.tbPer,    ui.seDjitter, ui.bAll}) {
            edit->setValue(edit->minValue() + shift);
        }
        ui.seChXot->setValue(10 * shift);
        ui.seChXdo->setValue(9000 + shift);
        ui.seChYot->setValue(shift);
        ui.seChYdo->setValue(900 + shift);
        EXPECT_TRUE(lamp.ReportsSince(mark).empty());
        // One stored value is checked: GainR, e.g. 1.1 when mode 0 shifts by 1.
        EXPECT_EQ(lamp.frmMain().State().GainR, static_cast<float>(0.1 + shift));
    }
}

// Sent as the handlers would be if some other control were bound to them.
TEST_F(HandlerReportsTest, ASenderOutsideTheFamilyStoresNothingButLampHandlersStillSend) {
    TfrmMain& frmMain = lamp.frmMain();
    // A copy taken before any handler runs, to compare every field afterwards.
    const SharedState before = frmMain.State();
    const struct {
        const char* name;
        std::function<void()> run;
        std::size_t reports;
    } cases[] = {
        {"tbRPosChange", [&] { frmMain.tbRPosChange(ui.seFR); }, 1},
        {"spMaxChange", [&] { frmMain.spMaxChange(ui.tbR); }, 1},
        {"tbZadFChange", [&] { frmMain.tbZadFChange(nullptr); }, 1},
        {"seFRChange", [&] { frmMain.seFRChange(ui.spMax); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own mark, so a report from one case is not counted against another.
        const std::size_t mark = lamp.Mark();
        c.run();
        EXPECT_EQ(lamp.ReportsSince(mark).size(), c.reports);
    }
    const SharedState& after = frmMain.State();
    EXPECT_EQ(after.LampR, before.LampR);
    EXPECT_EQ(after.TimeStep, before.TimeStep);
    EXPECT_EQ(after.DelayMax, before.DelayMax);
    EXPECT_EQ(after.DelayMin, before.DelayMin);
    EXPECT_EQ(after.BackR, before.BackR);
    EXPECT_EQ(after.BackDelay, before.BackDelay);
}

}  // namespace
}  // namespace tessarine
