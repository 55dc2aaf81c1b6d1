/*
 * Tests the lamp-setting handlers on a real window with no lamp behind it: the time step bar's
 * seconds display and its text in a German locale, each level bar and background edit writing only
 * its own field, the rounding of the background delay, and the interlock that keeps the least
 * delay below the greatest. Cases move a control away from its value first, or use SetAnew, so
 * that each change event fires, then read the shared state and the displays.
 */
#include <QLocale>
#include <ostream>

#include "platform/widgets/color_track_bar.h"
#include "platform/widgets/digit_display.h"
#include "platform/widgets/locale_guard.h"
#include "window/handlers_fixture.h"

namespace tessarine {
namespace {

using LampHandlersTest = HandlersTest;

struct TimeStepCase {
    int position;
    double seconds;
    const char* shownInGerman;
};

// Position * 255 / 1000 as a 32-bit float, cut to one decimal half away from
// zero: 2.55 is a float just below it, 12.75 is exact and goes up.
const TimeStepCase kTimeSteps[] = {
    {1, 0.3, "0,3"},     {2, 0.5, "0,5"},     {4, 1.0, "1"},     {10, 2.5, "2,5"},
    {30, 7.7, "7,7"},    {50, 12.8, "12,8"},  {110, 28.0, "28"}, {150, 38.3, "38,3"},
    {170, 43.3, "43,3"}, {210, 53.5, "53,5"}, {255, 65.0, "65"},
};

TEST_F(LampHandlersTest, TimeStepBarShowsSecondsToOneDecimalAndStoresItsPosition) {
    for (const TimeStepCase& c : kTimeSteps) {
        SCOPED_TRACE(c.position);
        // Moves to another position first so the change fires even if c.position is already shown;
        // position 1 uses 2.
        ui.tbT->setPosition(c.position == 1 ? 2 : 1);
        ui.tbT->setPosition(c.position);
        EXPECT_EQ(state.TimeStep, c.position);
        EXPECT_EQ(ui.edT->value(), c.seconds);
    }
}

TEST_F(LampHandlersTest, TimeStepTextRoundTripUsesTheLocaleSeparator) {
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    for (const TimeStepCase& c : kTimeSteps) {
        SCOPED_TRACE(c.position);
        ui.tbT->setPosition(c.position == 1 ? 2 : 1);
        ui.tbT->setPosition(c.position);
        EXPECT_EQ(ui.edT->value(), c.seconds);
        // The German text uses a comma and drops a zero decimal, so 28.0 shows as "28".
        EXPECT_EQ(ui.edT->text(), QString::fromUtf8(c.shownInGerman));
    }
}

TEST_F(LampHandlersTest, EachLevelBarSetsItsLevelAndDisplayOnly) {
    struct Bar {
        const char* name;
        ColorTrackBar* Ui::TfrmMain::*bar;
        std::int32_t SharedState::*lamp;
        DigitDisplay* Ui::TfrmMain::*display;
    };
    const Bar bars[] = {
        {"tbR", &Ui::TfrmMain::tbR, &SharedState::LampR, &Ui::TfrmMain::edR},
        {"tbY", &Ui::TfrmMain::tbY, &SharedState::LampY, &Ui::TfrmMain::edY},
        {"tbG", &Ui::TfrmMain::tbG, &SharedState::LampG, &Ui::TfrmMain::edG},
        {"tbB", &Ui::TfrmMain::tbB, &SharedState::LampB, &Ui::TfrmMain::edB},
    };
    // Each bar gets its own position: 17, 77, 137, 197.
    int position = 17;
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.name);
        // Sentinel -1 in every level shows which field the handler wrote.
        for (const Bar& other : bars) state.*other.lamp = -1;
        // TimeStep is set to -1 too, to show a level bar leaves it alone.
        const std::int32_t timeStep = state.TimeStep = -1;
        (ui.*b.bar)->setPosition(position);
        for (const Bar& other : bars) EXPECT_EQ(state.*other.lamp, &other == &b ? position : -1) << other.name;
        EXPECT_EQ((ui.*b.display)->value(), position);
        EXPECT_EQ(state.TimeStep, timeStep);
        position += 60;
    }
}

TEST_F(LampHandlersTest, BackgroundDelayRoundsTiesToEven) {
    struct Case {
        double value;
        std::uint16_t delay;
    };
    // Ties go to the even neighbour: 1000.5 gives 1000 and 1001.5 gives 1002; off the tie, 2.49
    // gives 2 and 2.51 gives 3.
    const Case cases[] = {{1000.5, 1000}, {1001.5, 1002}, {65535, 65535}, {1, 1}, {2.49, 2}, {2.51, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetAnew(*ui.tbZadF, c.value);
        EXPECT_EQ(state.BackDelay, c.delay);
    }
}

TEST_F(LampHandlersTest, EachBackgroundEditSetsOnlyItsColour) {
    struct Edit {
        const char* name;
        SpinEdit* Ui::TfrmMain::*edit;
        std::int32_t SharedState::*back;
    };
    const Edit edits[] = {
        {"seFR", &Ui::TfrmMain::seFR, &SharedState::BackR},
        {"seFY", &Ui::TfrmMain::seFY, &SharedState::BackY},
        {"seFG", &Ui::TfrmMain::seFG, &SharedState::BackG},
        {"seFB", &Ui::TfrmMain::seFB, &SharedState::BackB},
    };
    // Each edit gets its own value: 200, 215, 230, 245.
    double value = 200;
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        for (const Edit& other : edits) state.*other.back = -1;
        SetAnew(*(ui.*e.edit), value);
        for (const Edit& other : edits) EXPECT_EQ(state.*other.back, &other == &e ? value : -1) << other.name;
        value += 15;
    }
}

struct InterlockCase {
    const char* name;
    bool setMax;
    double value;
    double maxShown, minShown;
};

void PrintTo(const InterlockCase& c, std::ostream* os) { *os << c.name; }

class DelayInterlockTest : public LampHandlersTest, public ::testing::WithParamInterface<InterlockCase> {};

TEST_P(DelayInterlockTest, KeepsTheLeastDelayBelowTheGreatest) {
    const InterlockCase& c = GetParam();
    ui.spMax->setValue(40);
    ui.spMin->setValue(5);
    // State is set after the edits, so every case starts from 40/5 whatever the interlock stored
    // while the spins were set.
    state.DelayMax = 40;
    state.DelayMin = 5;
    (c.setMax ? ui.spMax : ui.spMin)->setValue(c.value);
    EXPECT_EQ(ui.spMax->value(), c.maxShown);
    EXPECT_EQ(ui.spMin->value(), c.minShown);
    EXPECT_EQ(state.DelayMax, c.maxShown);
    EXPECT_EQ(state.DelayMin, c.minShown);
}

// MinUpToMax: a min of 40 would meet the max, so max goes up to 41; MinBelowMax at 39 leaves max
// at 40.
INSTANTIATE_TEST_SUITE_P(
    FromFortyAndFive, DelayInterlockTest,
    ::testing::Values(InterlockCase{"MaxDownToMin", true, 5, 5, 4}, InterlockCase{"MaxToTwo", true, 2, 2, 1},
                      InterlockCase{"MinUpToMax", false, 40, 41, 40}, InterlockCase{"MinToTop", false, 255, 255, 254},
                      InterlockCase{"MaxRaised", true, 100, 100, 5}, InterlockCase{"MinLowered", false, 1, 40, 1},
                      InterlockCase{"MinBelowMax", false, 39, 40, 39}),
    [](const ::testing::TestParamInfo<InterlockCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tessarine
