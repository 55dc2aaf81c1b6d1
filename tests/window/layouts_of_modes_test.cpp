// The layouts of modes 1 to 4: what each enables and colours over the off
// layout, what it copies into the shared state, and that it changes no value.
#include <functional>
#include <initializer_list>
#include <memory>

#include "platform/audio/fake_wave_input.h"
#include "platform/widgets/win_color.h"
#include "window/program_fixture.h"
#include "window/subrout.h"

namespace tessarine {
namespace {

// Gradient holds a bar's two gradient ends and its arrow colour; the defaulted equality lets one
// EXPECT_EQ compare all three, so a wrong colour in any of them fails the check.
struct Gradient {
    WinColor from, to, arrow;
    bool operator==(const Gradient&) const = default;
};

// kGrey is what a bar shows when its layout does not colour it, with both ends the button face and
// a grey arrow; the other constants are the coloured looks that each bar is expected to take.
constexpr Gradient kGrey{clBtnFace, clBtnFace, clGray};
constexpr Gradient kRed{clMaroon, clRed, clRed};
constexpr Gradient kYellow{0x00026A68, clYellow, clYellow};
constexpr Gradient kGreen{0x00036B05, clLime, clLime};
constexpr Gradient kBlue{clNavy, 0x00FED3A5, clNavy};
constexpr Gradient kTime{clMaroon, 0x00FF80FF, clMaroon};

// Each row pairs a layout function with the flags the tests expect once it has run; each flag
// decides the expected state of a whole group of controls rather than a single widget.
struct LayoutCase {
    const char* name;
    std::function<void(TfrmMain&)> apply;
    bool levelBarsEnabled;
    bool levelBarsColoured;
    bool timeStepOn;
    bool delaysOn;
    bool analysisOn;
    bool lampLabelOn;
};

// The rows follow modes 1 to 4. Only manual enables the level bars, though auto colours them too.
// Only colour music turns on the analysis controls and turns off the lamp label. Only time turns
// on the time step bar.
const LayoutCase kLayouts[] = {
    {"auto", SetupAutoMode, false, true, false, true, false, true},
    {"manual", SetupManualMode, true, true, false, false, false, true},
    {"colour music", SetupCmuMode, false, false, false, false, true, false},
    {"time", SetupTimeMode, false, false, true, false, false, true},
};

// Reads the three colours back from the bar in the same order as Gradient, so that GradientOf(bar)
// == kRed is a full comparison.
Gradient GradientOf(const ColorTrackBar* bar) { return {bar->colorFrom(), bar->colorTo(), bar->arrowColor()}; }

// The paired digit display must share the bar's two gradient ends but not its arrow. Every message
// names the widget, so that a failure inside the nested loops shows which control broke.
void ExpectTrackBar(const ColorTrackBar* bar, const DigitDisplay* display, const Gradient& gradient, bool enabled) {
    EXPECT_EQ(GradientOf(bar), gradient) << bar->objectName().toStdString();
    EXPECT_EQ(display->gradientFromColor(), gradient.from) << display->objectName().toStdString();
    EXPECT_EQ(display->gradientToColor(), gradient.to) << display->objectName().toStdString();
    EXPECT_EQ(bar->isEnabled(), enabled) << bar->objectName().toStdString();
}

// The window with a wave input of its own, so that mode 3 opens no real one.
class ModeLayoutTest : public WindowTest {
protected:
    // The fake is installed before any layout runs, because the colour music layout turns the
    // capture on (CaptureOn becomes 1, as checked below).
    ModeLayoutTest() { frmMain().Sound().SetWaveInput(std::make_unique<FakeWaveInput>()); }
};

// Every layout from every other: the result depends on the layout alone.
TEST_F(ModeLayoutTest, EachLayoutShowsItsOwnControlsWhateverCameBefore) {
    // All 16 ordered pairs, including each layout after itself; applying `before` first shows that
    // nothing it enabled or coloured survives into `layout`.
    for (const LayoutCase& before : kLayouts) {
        for (const LayoutCase& layout : kLayouts) {
            SCOPED_TRACE(std::string(before.name) + " -> " + layout.name);
            before.apply(frmMain());
            layout.apply(frmMain());

            // The four level bars share one colour flag and one enabled flag, while the time step
            // bar's colour and enabled state both follow timeStepOn alone.
            const bool bars = layout.levelBarsColoured;
            ExpectTrackBar(ui().tbR, ui().edR, bars ? kRed : kGrey, layout.levelBarsEnabled);
            ExpectTrackBar(ui().tbY, ui().edY, bars ? kYellow : kGrey, layout.levelBarsEnabled);
            ExpectTrackBar(ui().tbG, ui().edG, bars ? kGreen : kGrey, layout.levelBarsEnabled);
            ExpectTrackBar(ui().tbB, ui().edB, bars ? kBlue : kGrey, layout.levelBarsEnabled);
            ExpectTrackBar(ui().tbT, ui().edT, layout.timeStepOn ? kTime : kGrey, layout.timeStepOn);

            EXPECT_EQ(ui().lblLamp->isEnabled(), layout.lampLabelOn);
            // With delays off, the three texts turn clGray and the four controls are disabled.
            const WinColor delayText = layout.delaysOn ? clBlack : clGray;
            for (QWidget* control : {static_cast<QWidget*>(ui().rgZad), static_cast<QWidget*>(ui().spMax),
                                     static_cast<QWidget*>(ui().spMin), static_cast<QWidget*>(ui().lblZad1)}) {
                EXPECT_EQ(control->isEnabled(), layout.delaysOn) << control->objectName().toStdString();
            }
            EXPECT_EQ(FontColor(ui().rgZad), delayText);
            EXPECT_EQ(FontColor(ui().gbZad), delayText);
            EXPECT_EQ(FontColor(ui().lblZad), delayText);
            // The delay group box stays enabled in every layout; only its text colour follows
            // delaysOn.
            EXPECT_TRUE(ui().gbZad->isEnabled());

            // Each named control, looked up through Control, must be enabled exactly when the
            // layout turns the analysis on.
            const bool analysis = layout.analysisOn;
            for (const char* name : {"gbMashtab", "seChXot",  "rgTip",     "rgUsred",   "gbSpad",    "seZ",  "cbZ",
                                     "gbNoise",   "seNoiseB", "gbDjitter", "seDjitter", "cbDjitter", "gbUs", "bG",
                                     "gbF",       "seMaxB",   "gbFon",     "tbZadF",    "lblZadF",   "seFY", "bAll",
                                     "gbAll",     "lblPer1",  "lblPer2",   "tbPer"}) {
                EXPECT_EQ(Control(name)->isEnabled(), analysis) << name;
            }
            EXPECT_EQ(FontColor(ui().gbNoise), analysis ? clBlack : clGray);
            EXPECT_EQ(FontColor(ui().lblX), analysis ? clBlack : clGray);
            EXPECT_EQ(ui().Ch2->color(), analysis ? clBlack : clGray);
            EXPECT_EQ(ui().Ch2->gradientVisible(), analysis);
            EXPECT_EQ(ui().pnG->color(), analysis ? clLime : clBtnFace);
            EXPECT_EQ(ui().BarB->color(), analysis ? clGreen : clBtnFace);

            // Unlike the freshly created window, where cmdSave is disabled, every one of the four
            // layouts enables it and colours its text yellow.
            EXPECT_TRUE(ui().cmdSave->isEnabled());
            EXPECT_EQ(FontColor(ui().cmdSave), clYellow);
        }
    }
}

// Mode 3 colours each channel's edits; a band's two edits share the colour.
TEST_F(ModeLayoutTest, ColourMusicColoursTheChannelEdits) {
    SetupCmuMode(frmMain());
    // Each channel lists its five edits and the field colour all of them must take; each edit must
    // also be enabled.
    const struct {
        std::initializer_list<SpinEdit*> edits;
        WinColor field;
    } kChannels[] = {
        {{ui().seNoiseR, ui().bR, ui().seMinR, ui().seMaxR, ui().seFR}, clRed},
        {{ui().seNoiseY, ui().bY, ui().seMinY, ui().seMaxY, ui().seFY}, clYellow},
        {{ui().seNoiseG, ui().bG, ui().seMinG, ui().seMaxG, ui().seFG}, clLime},
        {{ui().seNoiseB, ui().bB, ui().seMinB, ui().seMaxB, ui().seFB}, clBlue},
    };
    for (const auto& channel : kChannels) {
        for (SpinEdit* edit : channel.edits) {
            EXPECT_EQ(edit->color(), channel.field) << edit->objectName().toStdString();
            EXPECT_TRUE(edit->isEnabled()) << edit->objectName().toStdString();
        }
    }
    for (const char* group :
         {"gbMashtab", "rgTip", "rgUsred", "gbSpad", "gbDjitter", "gbUs", "gbF", "gbFon", "gbAll"}) {
        EXPECT_EQ(FontColor(Control(group)), clBlack) << group;
    }
    EXPECT_EQ(FontColor(ui().lblY), clBlack);
}

// The lamp layouts copy the positions shown, whoever set them; mode 4 the time step.
TEST_F(ModeLayoutTest, LampLayoutsCopyTheTrackBarPositions) {
    // The blockers stop setPosition from emitting, so the values can reach the state only through
    // the layouts copying them.
    const QSignalBlocker r(ui().tbR), y(ui().tbY), g(ui().tbG), b(ui().tbB), t(ui().tbT);
    ui().tbR->setPosition(17);
    ui().tbY->setPosition(0);
    ui().tbG->setPosition(128);
    ui().tbB->setPosition(255);
    ui().tbT->setPosition(42);
    SharedState& state = frmMain().State();

    // The -1 sentinels expose any copy. Auto and manual must store 17, 0, 128 and 255 while
    // leaving TimeStep at -1.
    for (auto layout : {SetupAutoMode, SetupManualMode}) {
        state.LampR = state.LampY = state.LampG = state.LampB = -1;
        state.TimeStep = -1;
        layout(frmMain());
        EXPECT_EQ(state.LampR, 17);
        EXPECT_EQ(state.LampY, 0);
        EXPECT_EQ(state.LampG, 128);
        EXPECT_EQ(state.LampB, 255);
        EXPECT_EQ(state.TimeStep, -1);
    }

    // Only the time layout copies tbT, so TimeStep becomes 42 and LampR keeps its sentinel.
    state.LampR = -1;
    SetupTimeMode(frmMain());
    EXPECT_EQ(state.TimeStep, 42);
    EXPECT_EQ(state.LampR, -1);
}

// A layout changes no setting's value; only the off layout's emptying of the
// chart and the level bars shows.
TEST_F(ModeLayoutTest, LayoutsChangeNoValue) {
    // The blocker keeps the value 250 from running the edit's handler. tbT at 1 and seChXdo at
    // 10000 are checked against the values the window starts with, which nothing here sets.
    const QSignalBlocker quiet(ui().seNoiseY);
    ui().seNoiseY->setValue(250);
    ui().cbZ->setChecked(false);
    ui().rgTip->setItemIndex(2);
    for (const LayoutCase& layout : kLayouts) {
        layout.apply(frmMain());
        EXPECT_EQ(ui().seNoiseY->value(), 250) << layout.name;
        EXPECT_FALSE(ui().cbZ->isChecked()) << layout.name;
        EXPECT_EQ(ui().rgTip->itemIndex(), 2) << layout.name;
        EXPECT_EQ(ui().tbT->position(), 1) << layout.name;
        EXPECT_EQ(ui().seChXdo->value(), 10000) << layout.name;
    }
}

// Leaving mode 3 for a lamp layout greys and empties the chart but wants the
// capture still; stopping it is the buttons' part.
TEST_F(ModeLayoutTest, LampLayoutsLeaveTheCaptureToTheirCaller) {
    // The colour music layout sets CaptureOn to 1. The point and the bar position are added so
    // that the manual layout's emptying shows.
    SetupCmuMode(frmMain());
    ASSERT_EQ(frmMain().State().CaptureOn, 1);
    ui().Ch2->addPoint(1, 50, 3);
    ui().BarR->setPosition(40);

    SetupManualMode(frmMain());

    // The flag is still 1 because the manual layout leaves the capture running.
    EXPECT_EQ(frmMain().State().CaptureOn, 1);
    EXPECT_EQ(ui().Ch2->pointCount(1), 0);
    EXPECT_EQ(ui().BarR->position(), 0);
    EXPECT_EQ(ui().Ch2->color(), clGray);
}

}  // namespace
}  // namespace tessarine
