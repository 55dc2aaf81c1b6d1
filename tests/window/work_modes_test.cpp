// The five mode buttons: the mode each sets, the button down, the layout, the
// capture, the random number of "Автомат", and a "ЦМУ" press that the chart
// refuses part way through its snapshot.
#include <algorithm>

#include "window/program_input_fixture.h"

namespace tessarine {
namespace {

using WorkModesTest = ProgramWindowTest;

struct ModeButtonCase {
    const char* button;
    std::int32_t mode;
    const char* enabledOnlyHere;  // a control that this mode's layout alone enables
    std::uint8_t captureOn;
};

const ModeButtonCase kModeButtons[] = {
    {"cmdOff", ModeOff, nullptr, 0},    {"cmdAvt", ModeAuto, "spMax", 0}, {"cmdRuc", ModeManual, "tbR", 0},
    {"cmdCmu", ModeCmu, "seNoiseR", 1}, {"cmdTime", ModeTime, "tbT", 0},
};

// From each mode to each mode: the mode, the one button down, the new layout
// (and only its controls), and the capture wanted only in mode 3.
TEST_F(WorkModesTest, EachButtonSetsItsModeLayoutAndCapture) {
    for (const ModeButtonCase& from : kModeButtons) {
        for (const ModeButtonCase& to : kModeButtons) {
            SCOPED_TRACE(std::string(from.button) + " -> " + to.button);
            Click(Control(from.button));
            Click(Control(to.button));

            EXPECT_EQ(frmMain().State().WorkMode, to.mode);
            EXPECT_EQ(frmMain().State().CaptureOn, to.captureOn);
            EXPECT_EQ(input().OpenDeviceCount(), to.captureOn) << "one capture open in mode 3, none otherwise";
            for (const ModeButtonCase& other : kModeButtons) {
                EXPECT_EQ(Control<ModeButton>(other.button)->isDown(), &other == &to) << other.button;
                if (other.enabledOnlyHere) {
                    EXPECT_EQ(Control(other.enabledOnlyHere)->isEnabled(), &other == &to) << other.enabledOnlyHere;
                }
            }
            EXPECT_EQ(ui().cmdSave->isEnabled(), to.mode != ModeOff);
        }
    }
    EXPECT_TRUE(errors().texts().isEmpty());
}

// "Автомат" draws anew at every press, pressed again or not, from 65536 values.
TEST_F(WorkModesTest, AutoButtonDrawsTheRandomNumberFrom65536Values) {
    int highest = 0;
    for (int press = 0; press < 300; ++press) {
        Click(ui().cmdAvt);
        ASSERT_GE(frmMain().State().RandomNumber, 0);
        ASSERT_LT(frmMain().State().RandomNumber, 65536);
        highest = std::max(highest, frmMain().State().RandomNumber);
    }
    EXPECT_GT(highest, 35596) << "the draws do not reach beyond the first activation's range";
}

// Only "Автомат" draws.
TEST_F(WorkModesTest, OtherButtonsKeepTheRandomNumber) {
    frmMain().State().RandomNumber = 70000;  // out of every draw's range
    for (const char* button : {"cmdOff", "cmdRuc", "cmdCmu", "cmdTime"}) Click(Control(button));
    EXPECT_EQ(frmMain().State().RandomNumber, 70000);
}

// The button already down repeats its steps: "Выключить" empties the chart
// again, "ЦМУ" takes a new snapshot that empties the spectrum.
TEST_F(WorkModesTest, PressingTheButtonThatIsDownRepeatsItsSteps) {
    Click(ui().cmdOff);
    ui().Ch2->addPoint(0, 100, 5);
    frmMain().State().WorkMode = ModeAuto;  // as the lamp link leaves it
    Click(ui().cmdOff);
    EXPECT_EQ(ui().Ch2->pointCount(0), 0);
    EXPECT_EQ(frmMain().State().WorkMode, ModeOff);

    Click(ui().cmdCmu);
    frmMain().State().Spectrum[7] = 3;
    frmMain().State().SpectrumShown[7] = 2;
    frmMain().State().OutR = 42;
    Click(ui().cmdCmu);
    EXPECT_EQ(frmMain().State().Spectrum[7], 0.0);
    EXPECT_EQ(frmMain().State().SpectrumShown[7], 0.0);
    EXPECT_EQ(frmMain().State().OutR, 42.0) << "the outputs are never reset";
    EXPECT_EQ(frmMain().State().CaptureOn, 1);
}

// The stop looks at CaptureOn, not at the mode: a capture that outlived mode 3
// is closed by the next button other than "ЦМУ".
TEST_F(WorkModesTest, ACaptureThatOutlivedModeThreeIsStoppedByTheNextButton) {
    Click(ui().cmdCmu);
    frmMain().State().WorkMode = ModeAuto;  // the lamp was found meanwhile
    Click(ui().cmdRuc);
    EXPECT_EQ(frmMain().State().CaptureOn, 0);
    EXPECT_EQ(frmMain().State().WorkMode, ModeManual);
}

// Values the refused snapshot must leave alone; none of them is a control's.
void MarkUntouchable(SharedState& state) {
    state.AxisXMax = -11;
    state.AxisYMin = -12;
    state.AxisYMax = -13;
    state.Brightness = -14;
    state.DecayDelay = -15;
    state.FreqMinR = -16;
    state.BinMinR = -17;
    state.BinMaxB = -18;
    state.GainR = -19;
    state.OverloadLevel = -20;
    state.BackDelay = 21;
    state.BackR = -22;
    state.TimeStep = -23;
    state.DelayMax = 24;
    state.Jitter = -25;
    state.LampB = -26;
}

void ExpectUntouched(const SharedState& state, bool axisXMaxToo) {
    if (axisXMaxToo) {
        EXPECT_EQ(state.AxisXMax, -11);
    }
    EXPECT_EQ(state.AxisYMin, -12);
    EXPECT_EQ(state.AxisYMax, -13);
    EXPECT_EQ(state.Brightness, -14.0f);
    EXPECT_EQ(state.DecayDelay, -15.0f);
    EXPECT_EQ(state.FreqMinR, -16.0);
    EXPECT_EQ(state.BinMinR, -17);
    EXPECT_EQ(state.BinMaxB, -18);
    EXPECT_EQ(state.GainR, -19.0f);
    EXPECT_EQ(state.OverloadLevel, -20);
    EXPECT_EQ(state.BackDelay, 21);
    EXPECT_EQ(state.BackR, -22);
    EXPECT_EQ(state.TimeStep, -23);
    EXPECT_EQ(state.DelayMax, 24);
    EXPECT_EQ(state.Jitter, -25.0f);
    EXPECT_EQ(state.LampB, -26);
}

// The lower X edit above the upper: the chart refuses the minimum at once.
// The press ends there: mode 3 and its controls, the noise thresholds and the
// minimum's variable new, the spectrum empty, the rest old, no capture.
TEST_F(WorkModesTest, ColourMusicWithCrossedAxisEditsStopsAtTheRefusedMinimum) {
    SharedState& state = frmMain().State();
    SetQuietly(ui().seChXot, 10010);
    SetQuietly(ui().seNoiseG, 321.5);
    state.Spectrum[3] = 1;
    state.SpectrumShown[511] = 1;
    MarkUntouchable(state);

    Click(ui().cmdCmu);

    EXPECT_EQ(errors().texts(), QStringList{QStringLiteral("Axis Minimum Value must be <= Maximum")});
    EXPECT_EQ(state.WorkMode, ModeCmu);
    EXPECT_TRUE(ui().cmdCmu->isDown());
    EXPECT_TRUE(ui().seNoiseR->isEnabled());
    EXPECT_TRUE(ui().tbPer->isEnabled());
    EXPECT_TRUE(ui().cmdSave->isEnabled());
    EXPECT_EQ(state.CaptureOn, 0);
    EXPECT_EQ(state.Spectrum[3], 0.0);
    EXPECT_EQ(state.SpectrumShown[511], 0.0);
    EXPECT_EQ(state.NoiseG, 321.5);
    EXPECT_EQ(state.AxisXMin, 10010);
    EXPECT_EQ(ui().Ch2->bottomAxis().minimum(), 0);
    EXPECT_FALSE(ui().Ch2->bottomAxis().automaticMinimum());
    ExpectUntouched(state, /*axisXMaxToo=*/true);
}

// The minimum fits the axis as it stands (6000..10000), the new maximum is
// below it: the maximum is refused and the axis keeps 10000.
TEST_F(WorkModesTest, ColourMusicStopsAtAMaximumBelowTheAppliedMinimum) {
    SharedState& state = frmMain().State();
    ui().Ch2->bottomAxis().setMinimum(6000);
    SetQuietly(ui().seChXot, 6000);
    SetQuietly(ui().seChXdo, 5500);
    MarkUntouchable(state);

    Click(ui().cmdCmu);

    EXPECT_EQ(errors().texts(), QStringList{QStringLiteral("Axis Maximum Value must be >= Minimum")});
    EXPECT_EQ(state.AxisXMin, 6000);
    EXPECT_EQ(state.AxisXMax, 5500);
    EXPECT_EQ(ui().Ch2->bottomAxis().minimum(), 6000);
    EXPECT_EQ(ui().Ch2->bottomAxis().maximum(), 10000);
    EXPECT_EQ(state.CaptureOn, 0);
    ExpectUntouched(state, /*axisXMaxToo=*/false);
}

// A capture that runs stays open through a refused press; once the limits
// are set right, the next press completes the start.
TEST_F(WorkModesTest, ARefusedPressLeavesARunningCaptureAndTheNextPressCompletes) {
    Click(ui().cmdCmu);
    ASSERT_EQ(frmMain().State().CaptureOn, 1);
    SetQuietly(ui().seChYot, 2000);
    SetQuietly(ui().seChYdo, 1500);

    Click(ui().cmdCmu);
    EXPECT_EQ(errors().texts(), QStringList{QStringLiteral("Axis Minimum Value must be <= Maximum")});
    EXPECT_EQ(frmMain().State().CaptureOn, 1);

    SetQuietly(ui().seChYot, 500);
    frmMain().State().BackR = -1;
    Click(ui().cmdCmu);
    EXPECT_EQ(errors().texts().size(), 1);
    EXPECT_EQ(frmMain().State().BackR, 5);
    EXPECT_EQ(ui().Ch2->leftAxis().minimum(), 500);
    EXPECT_EQ(ui().Ch2->leftAxis().maximum(), 1500);
}

}  // namespace
}  // namespace tessarine
