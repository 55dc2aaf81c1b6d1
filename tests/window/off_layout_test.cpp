// The off layout: what it disables, greys and empties, how group font colours
// reach the controls inside, and what it leaves alone.
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QRadioButton>
#include <vector>

#include "platform/widgets/win_color.h"
#include "window/mode_three_look.h"
#include "window/subrout.h"
#include "window/window_fixture.h"

namespace tessarine {
namespace {

// The text colour the control is drawn with: the field text of an edit, the
// caption of a button, the window text of everything else.
WinColor ShownTextColor(const QWidget* control) {
    // The checks run in order, so a widget matching both casts ends on ButtonText. Reading the
    // Active group gives the colour set in the palette rather than the greyed one a disabled
    // widget is drawn with.
    QPalette::ColorRole role = QPalette::WindowText;
    if (qobject_cast<const QAbstractSpinBox*>(control)) role = QPalette::Text;
    if (qobject_cast<const GradientButton*>(control) || qobject_cast<const ModeButton*>(control)) {
        role = QPalette::ButtonText;
    }
    return ToWinColor(control->palette().color(QPalette::Active, role));
}

// Round-trips a colour through QColor so expected values compare equal to ones read back from a
// palette, whatever ToQColor does with system colours such as clWindowText.
WinColor Shown(WinColor color) { return ToWinColor(ToQColor(color)); }

// Disabled by its own setting, not only through a disabled container.
bool DisabledItself(const QWidget* control) { return !control->isEnabledTo(control->parentWidget()); }

// A name missing from the form fails the ASSERT in ExpectOffLayout rather than being skipped.
const char* const kDisabled[] = {
    "gbMashtab", "seChXot",   "seChXdo", "seChYot",  "seChYdo",  "rgTip",    "rgUsred",  "gbSpad",
    "seZ",       "cbZ",       "gbNoise", "seNoiseR", "seNoiseY", "seNoiseG", "seNoiseB", "gbDjitter",
    "seDjitter", "cbDjitter", "gbUs",    "bR",       "bY",       "bG",       "bB",       "gbF",
    "seMinR",    "seMaxR",    "seMinY",  "seMaxY",   "seMinG",   "seMaxG",   "seMinB",   "seMaxB",
    "gbFon",     "tbZadF",    "lblZadF", "seFR",     "seFY",     "seFG",     "seFB",     "bAll",
    "gbAll",     "lblPer1",   "lblPer2", "tbPer",    "lblLamp",  "tbR",      "tbY",      "tbG",
    "tbB",       "tbT",       "rgZad",   "lblZad1",  "lblZad2",  "spMax",    "spMin",    "cmdSave",
};

// Left enabled themselves; those inside gbMashtab still take no input while
// their group is disabled.
const char* const kLeftEnabled[] = {
    "cmdOff", "cmdAvt", "cmdRuc", "cmdCmu",  "cmdTime", "cmdOpen",    "cmdExit", "StatusBar", "lblMAN",
    "lblPRD", "LED1",   "rgPer",  "seKanal", "Label20", "Label10",    "Label11", "lblX",      "lblY",
    "gbZad",  "lblZad", "pnlTop", "Panel1",  "Panel2",  "pnlChannel", "Ch2",
};

// The only controls that take input in the off layout.
const char* const kTakingInput[] = {
    "cmdOff", "cmdAvt", "cmdRuc", "cmdCmu", "cmdTime", "cmdOpen", "cmdExit", "rgPer", "seKanal",
};

// Pairs a control's object name with the text colour it should show.
struct TextColour {
    const char* name;
    WinColor color;
};

// Compared through Shown. The channel edits' text stays white for R and B and black for Y and G,
// even though their fill is reset.
const TextColour kOffTextColours[] = {
    // Greyed groups and labels.
    {"gbMashtab", clGray},
    {"rgTip", clGray},
    {"rgUsred", clGray},
    {"gbSpad", clGray},
    {"gbNoise", clGray},
    {"gbDjitter", clGray},
    {"gbUs", clGray},
    {"gbF", clGray},
    {"gbFon", clGray},
    {"gbAll", clGray},
    {"rgZad", clGray},
    {"gbZad", clGray},
    {"lblZad", clGray},
    {"lblX", clGray},
    {"lblY", clGray},
    {"cmdSave", clGray},
    // Texts that follow their group's font.
    {"Label10", clGray},
    {"Label11", clGray},
    {"seChXot", clGray},
    {"seChXdo", clGray},
    {"seChYot", clGray},
    {"seChYdo", clGray},
    {"seZ", clGray},
    {"cbZ", clGray},
    {"seDjitter", clGray},
    {"cbDjitter", clGray},
    {"seMinY", clGray},
    {"seMaxY", clGray},
    {"seMinG", clGray},
    {"seMaxG", clGray},
    {"lblZadF", clGray},
    {"tbZadF", clGray},
    {"bAll", clGray},
    {"lblZad1", clGray},
    {"lblZad2", clGray},
    {"spMax", clGray},
    {"spMin", clGray},
    // Channel edits keep their own colours.
    {"seNoiseR", clWhite},
    {"seNoiseY", clBlack},
    {"seNoiseG", clBlack},
    {"seNoiseB", clWhite},
    {"seMinR", clWhite},
    {"seMaxR", clWhite},
    {"seMinB", clWhite},
    {"seMaxB", clWhite},
    {"bR", clWhite},
    {"bY", clBlack},
    {"bG", clBlack},
    {"bB", clWhite},
    {"seFR", clWhite},
    {"seFY", clBlack},
    {"seFG", clBlack},
    {"seFB", clWhite},
    // Not touched.
    {"lblPer1", clWindowText},
    {"tbPer", clWindowText},
    {"lblLamp", clWindowText},
    {"Label20", clWindowText},
    {"seKanal", clWindowText},
    {"cmdOpen", clYellow},
    {"cmdExit", clYellow},
    {"cmdOff", clBlack},
    {"cmdTime", clBlack},
    {"lblMAN", clNavy},
};

// ExpectOffLayout is shared by the test on a fresh window and the test that reapplies the off
// layout over another look.
class OffLayoutTest : public WindowTest {
protected:
    void ExpectOffLayout() {
        for (const char* name : kDisabled) {
            QWidget* control = Control(name);
            ASSERT_NE(control, nullptr);
            // isEnabledTo the parent looks at the widget's own flag only, so a control inside a
            // disabled group still counts as enabled here unless it was switched off itself.
            EXPECT_TRUE(DisabledItself(control)) << name << " should be disabled";
        }
        for (const char* name : kLeftEnabled) {
            QWidget* control = Control(name);
            ASSERT_NE(control, nullptr);
            EXPECT_FALSE(DisabledItself(control)) << name << " should stay enabled";
        }
        QStringList taking_input;
        // This counts input-taking widgets that are effectively enabled, parents included, so
        // those inside disabled groups drop out. The result must equal kTakingInput exactly, which
        // catches enabled controls that neither fixed list names.
        for (QWidget* control : frmMain().findChildren<QWidget*>()) {
            const bool input = qobject_cast<SpinEdit*>(control) || qobject_cast<ColorTrackBar*>(control) ||
                               qobject_cast<QCheckBox*>(control) || qobject_cast<RadioGroup*>(control) ||
                               qobject_cast<GradientButton*>(control) || qobject_cast<ModeButton*>(control);
            if (input && control->isEnabled()) taking_input.append(control->objectName());
        }
        // Both lists are sorted so the comparison ignores the order findChildren returns.
        taking_input.sort();
        QStringList expected_input;
        for (const char* name : kTakingInput) expected_input.append(QString::fromLatin1(name));
        expected_input.sort();
        EXPECT_EQ(taking_input, expected_input);
        for (const TextColour& expected : kOffTextColours) {
            QWidget* control = Control(expected.name);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(ShownTextColor(control), Shown(expected.color)) << expected.name;
        }
        // Item buttons are checked apart from their group: three in rgTip and two in rgUsred
        // greyed, four in rgPer left at window text.
        for (int index : {0, 1, 2}) EXPECT_EQ(ShownTextColor(ui().rgTip->itemButton(index)), Shown(clGray));
        for (int index : {0, 1}) EXPECT_EQ(ShownTextColor(ui().rgUsred->itemButton(index)), Shown(clGray));
        for (int index : {0, 1, 2, 3}) EXPECT_EQ(ShownTextColor(ui().rgPer->itemButton(index)), Shown(clWindowText));

        for (SpinEdit* edit :
             {ui().seNoiseR, ui().seNoiseY, ui().seNoiseG, ui().seNoiseB, ui().bR,     ui().bY,     ui().bG,
              ui().bB,       ui().seMinR,   ui().seMaxR,   ui().seMinY,   ui().seMaxY, ui().seMinG, ui().seMaxG,
              ui().seMinB,   ui().seMaxB,   ui().seFR,     ui().seFY,     ui().seFG,   ui().seFB}) {
            // Each channel edit's fill goes back to the button face colour while its text colour,
            // checked above, is kept.
            EXPECT_EQ(edit->color(), clBtnFace) << qPrintable(edit->objectName());
        }
        for (ColorPanel* panel : {ui().pnR, ui().pnY, ui().pnG, ui().pnB}) EXPECT_EQ(panel->color(), clBtnFace);
        for (GradientProgressBar* bar : {ui().BarR, ui().BarY, ui().BarG, ui().BarB}) {
            EXPECT_EQ(bar->color(), clBtnFace);
            // Level bars are emptied as well as uncoloured.
            EXPECT_EQ(bar->position(), 0);
        }
        for (ColorTrackBar* bar : {ui().tbR, ui().tbY, ui().tbG, ui().tbB, ui().tbT}) {
            EXPECT_EQ(bar->colorFrom(), clBtnFace);
            EXPECT_EQ(bar->colorTo(), clBtnFace);
            // Track bars lose their gradient but keep a grey arrow.
            EXPECT_EQ(bar->arrowColor(), clGray);
        }
        for (DigitDisplay* display : {ui().edR, ui().edY, ui().edG, ui().edB, ui().edT}) {
            EXPECT_EQ(display->gradientFromColor(), clBtnFace);
            EXPECT_EQ(display->gradientToColor(), clBtnFace);
        }
        EXPECT_EQ(ui().Ch2->color(), clGray);
        // The chart turns grey without its gradient and every series is emptied; the second test
        // fills them beforehand.
        EXPECT_FALSE(ui().Ch2->gradientVisible());
        for (int series = 0; series < SpectrumChart::kSeriesCount; ++series) {
            EXPECT_EQ(ui().Ch2->pointCount(series), 0);
        }
    }
};

// The window must come up already in the off layout, with the off mode button held down.
TEST_F(OffLayoutTest, TheWindowIsCreatedInTheOffLayout) {
    ExpectOffLayout();
    EXPECT_TRUE(ui().cmdOff->isDown());
}

// Sets a colour-music look and many values, then checks the off layout matches the fresh one. None
// of the values, mode button states, work state or the chart's axis may be reset.
TEST_F(OffLayoutTest, AppliedOverTheColourMusicLookItGivesTheSameLayoutAndKeepsEveryValue) {
    // Together these invert every checked item of the off layout: enabled groups, coloured edits
    // and panels, a black chart with gradient and points, and raised level bars.
    ApplyModeThreeLook(frmMain());
    FillChartWithSampleSpectrum(frmMain());
    ui().seNoiseY->setValue(250);
    ui().seMinG->setValue(430);
    ui().tbZadF->setValue(12.5);
    ui().tbR->setPosition(17);
    ui().tbT->setPosition(30);
    ui().edR->setValue(17);
    ui().cbZ->setChecked(false);
    ui().rgUsred->setItemIndex(1);
    ui().rgPer->setItemIndex(2);
    ui().seKanal->setValue(7);
    ui().cmdCmu->setDown(true);
    SetFontColor(ui().cmdAvt, clRed);  // the lamp link's mark of a found lamp
    frmMain().State().WorkMode = ModeCmu;
    frmMain().State().CaptureOn = 1;

    // Called directly rather than through cmdOff, so cmdCmu stays down and the work state is
    // untouched, as the checks below expect.
    DisableAllControls(frmMain());
    ExpectOffLayout();

    EXPECT_DOUBLE_EQ(ui().seNoiseY->value(), 250);
    EXPECT_DOUBLE_EQ(ui().seMinG->value(), 430);
    EXPECT_DOUBLE_EQ(ui().tbZadF->value(), 12.5);
    EXPECT_EQ(ui().tbR->position(), 17);
    EXPECT_EQ(ui().tbT->position(), 30);
    EXPECT_EQ(ui().edR->value(), 17.0);
    EXPECT_FALSE(ui().cbZ->isChecked());
    EXPECT_EQ(ui().rgUsred->itemIndex(), 1);
    EXPECT_EQ(ui().rgPer->itemIndex(), 2);
    EXPECT_DOUBLE_EQ(ui().seKanal->value(), 7);
    EXPECT_TRUE(ui().cmdCmu->isDown());
    EXPECT_EQ(ShownTextColor(ui().cmdAvt), Shown(clRed));
    EXPECT_EQ(frmMain().State().WorkMode, ModeCmu);
    EXPECT_EQ(frmMain().State().CaptureOn, 1);
    // Axis range and the bar's gradient end are outside the off layout. The axis keeps the sample
    // spectrum's 10000 and the bar's end stays red.
    EXPECT_DOUBLE_EQ(ui().Ch2->bottomAxis().maximum(), 10000);
    EXPECT_EQ(ui().BarR->barColorTo(), clRed);
}

// A later layout colours the groups again: the texts that take their font from
// a group follow it, the ones with fonts of their own keep theirs.
TEST_F(OffLayoutTest, GroupFontColoursReachOnlyTheTextsWithoutAFontOfTheirOwn) {
    // The static_casts give the initializer list one element type, since the groups are of
    // different classes.
    for (QWidget* group :
         {static_cast<QWidget*>(ui().gbMashtab), static_cast<QWidget*>(ui().gbNoise), static_cast<QWidget*>(ui().gbUs),
          static_cast<QWidget*>(ui().gbF), static_cast<QWidget*>(ui().gbFon), static_cast<QWidget*>(ui().gbZad),
          static_cast<QWidget*>(ui().rgZad), static_cast<QWidget*>(ui().gbAll)}) {
        SetFontColor(group, clMaroon);
    }
    // Each of these was greyed only through its group's font in the off layout, so it now shows
    // maroon.
    for (const char* follower :
         {"Label10", "seChXot", "seChYdo", "seMinY", "seMaxG", "lblZadF", "tbZadF", "bAll", "lblZad1", "spMin"}) {
        EXPECT_EQ(ShownTextColor(Control(follower)), Shown(clMaroon)) << follower;
    }
    // lblZad took a font of its own when the off layout greyed it.
    for (const char* own : {"lblX", "lblY", "lblZad"}) EXPECT_EQ(ShownTextColor(Control(own)), Shown(clGray)) << own;
    // Channel edits keep the white or black text they have of their own, whatever colour a group
    // takes.
    EXPECT_EQ(ShownTextColor(ui().seNoiseR), Shown(clWhite));
    EXPECT_EQ(ShownTextColor(ui().seNoiseG), Shown(clBlack));
    EXPECT_EQ(ShownTextColor(ui().seMaxB), Shown(clWhite));
    EXPECT_EQ(ShownTextColor(ui().bY), Shown(clBlack));
    EXPECT_EQ(ShownTextColor(ui().seFB), Shown(clWhite));
}

}  // namespace
}  // namespace tessarine
