// The window as it is created: every control's start value, range, step and
// number format, captions and design colours, and the places of the controls.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

#include "platform/widgets/win_color.h"
#include "window/window_fixture.h"

namespace tessarine {
namespace {

// One expected starting state of a SpinEdit, found by its object name; `value` is the number the
// edit holds and `text` is how that number reads with `decimals` digits after the separator. For
// example, 150.5 with 1 decimal reads "150.5", and 1000 with 2 decimals reads "1000.00".
struct SpinStart {
    const char* name;
    double min, max, step;
    int decimals;
    double value;
    const char* text;  // with '.' standing for the locale's decimal separator
};

const SpinStart kSpinStarts[] = {
    {"seChXot", 0, 12000, 10, 0, 0, "0"},
    {"seChXdo", 0, 10000, 10, 0, 10000, "10000"},
    {"seChYot", 0, 2500, 10, 0, 0, "0"},
    {"seChYdo", 0, 5000, 10, 0, 1000, "1000"},
    {"bAll", 0.1, 1500, 0.1, 1, 200, "200.0"},
    {"seZ", 1, 1000, 0.01, 2, 3, "3.00"},
    {"seDjitter", 0.1, 100, 0.1, 1, 1.5, "1.5"},
    {"seNoiseR", 0, 1000, 1, 2, 100, "100.00"},
    {"seNoiseY", 0, 1000, 1, 2, 100, "100.00"},
    {"seNoiseG", 0, 1000, 1, 2, 100, "100.00"},
    {"seNoiseB", 0, 1000, 1, 2, 100, "100.00"},
    {"seMinR", 21.5, 11000, 21.5, 1, 43, "43.0"},
    {"seMaxR", 21.5, 11000, 21.5, 1, 129, "129.0"},
    {"seMinY", 21.5, 11000, 21.5, 1, 150.5, "150.5"},
    {"seMaxY", 21.5, 11000, 21.5, 1, 301, "301.0"},
    {"seMinG", 21.5, 11000, 21.5, 1, 387, "387.0"},
    {"seMaxG", 21.5, 11000, 21.5, 1, 1505, "1505.0"},
    {"seMinB", 21.5, 11000, 21.5, 1, 1548, "1548.0"},
    {"seMaxB", 21.5, 11000, 21.5, 1, 10320, "10320.0"},
    {"bR", 0.1, 100, 0.1, 1, 10, "10.0"},
    {"bY", 0.1, 100, 0.1, 1, 20, "20.0"},
    {"bG", 0.1, 100, 0.1, 1, 30, "30.0"},
    {"bB", 0.1, 100, 0.1, 1, 40, "40.0"},
    {"seFR", 0, 255, 1, 0, 5, "5"},
    {"seFY", 0, 255, 1, 0, 0, "0"},
    {"seFG", 0, 255, 1, 0, 0, "0"},
    {"seFB", 0, 255, 1, 0, 150, "150"},
    {"tbZadF", 1, 65535, 1, 2, 1000, "1000.00"},
    {"tbPer", 1, 100, 1, 0, 90, "90"},
    {"spMax", 2, 255, 1, 0, 40, "40"},
    {"spMin", 1, 255, 1, 0, 5, "5"},
    {"seKanal", 1, 24, 1, 0, 1, "1"},
};

// Each row is compared field by field. The loop stops at a missing control, and the last check
// ties the table to the form.
TEST_F(WindowTest, SpinEditsStartWithTheirRangeStepFormatAndValue) {
    // The separator is read from the default locale so the expected text is built the way the edit
    // formats it. Under a locale with a comma, "200.0" is expected as "200,0".
    const QString separator = QLocale().decimalPoint();
    for (const SpinStart& expected : kSpinStarts) {
        // SCOPED_TRACE adds the row's name to every failure inside the loop body, so a mismatch
        // points at the right control.
        SCOPED_TRACE(expected.name);
        auto* edit = Control<SpinEdit>(expected.name);
        // ASSERT ends the test here because the lines below would dereference null; Control has
        // already reported the missing name.
        ASSERT_NE(edit, nullptr);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so values such as 0.1 and 0.01,
        // which have no exact binary form, still compare equal.
        EXPECT_DOUBLE_EQ(edit->minValue(), expected.min);
        EXPECT_DOUBLE_EQ(edit->maxValue(), expected.max);
        EXPECT_DOUBLE_EQ(edit->increment(), expected.step);
        EXPECT_EQ(edit->decimal(), expected.decimals);
        EXPECT_DOUBLE_EQ(edit->value(), expected.value);
        // replace() turns each '.' of the table text into the locale's separator; the table texts
        // hold at most one '.'.
        EXPECT_EQ(edit->text(), QString::fromLatin1(expected.text).replace(u'.', separator));
        EXPECT_EQ(edit->alignment(), Qt::AlignCenter);
    }
    // Every spin edit of the form is in the table.
    EXPECT_EQ(frmMain().findChildren<SpinEdit*>().size(), static_cast<qsizetype>(std::size(kSpinStarts)));
}

// The track bars and the gradient level bars are checked from two inline tables rather than a
// shared one, because their fields differ.
TEST_F(WindowTest, TrackBarsAndLevelBarsStartAtTheBottomOfTheirRange) {
    struct Track {
        const char* name;
        int min, max, position;
    };
    // tbT is the only track bar in this list whose range starts at 1, and its position starts at
    // that minimum, not at 0.
    for (const Track& expected : {Track{"tbR", 0, 255, 0}, Track{"tbY", 0, 255, 0}, Track{"tbG", 0, 255, 0},
                                  Track{"tbB", 0, 255, 0}, Track{"tbT", 1, 255, 1}}) {
        SCOPED_TRACE(expected.name);
        auto* bar = Control<ColorTrackBar>(expected.name);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->min(), expected.min);
        EXPECT_EQ(bar->max(), expected.max);
        EXPECT_EQ(bar->position(), expected.position);
        EXPECT_EQ(bar->cursor().shape(), Qt::PointingHandCursor);
    }

    // The colour pair of a level bar's gradient. Some entries are named colour constants and some
    // are raw WinColor numbers, and both are compared exactly.
    struct Level {
        const char* name;
        WinColor from, to;
    };
    for (const Level& expected : {Level{"BarR", 0x0006003C, clRed}, Level{"BarY", 0x00016769, clYellow},
                                  Level{"BarG", 0x000B5504, clLime}, Level{"BarB", clNavy, clAqua}}) {
        SCOPED_TRACE(expected.name);
        auto* bar = Control<GradientProgressBar>(expected.name);
        ASSERT_NE(bar, nullptr);
        // All four level bars share the range 0..255 and the start position 0, so these are not
        // kept in the table.
        EXPECT_EQ(bar->min(), 0);
        EXPECT_EQ(bar->max(), 255);
        EXPECT_EQ(bar->position(), 0);
        EXPECT_EQ(bar->barColorFrom(), expected.from);
        EXPECT_EQ(bar->barColorTo(), expected.to);
    }
}

// Each radio group starts on item 0. The column counts differ: rgTip 1, rgUsred 2, rgPer 4.
TEST_F(WindowTest, ChoicesStartWithTheFirstItemAndTheirCheckStates) {
    struct Choice {
        const char* name;
        const char* title;
        QStringList items;
        int columns;
    };
    // The leading and trailing spaces belong to the titles. The comparison is exact, so trimming
    // them in the form would fail the test.
    const Choice choices[] = {
        {"rgTip", " Тип графика ", {"Столбцы", "Линия", "Оба"}, 1},
        {"rgUsred", " Тип усреднения ", {"Максимум", "Среднее"}, 2},
        {"rgPer", " Перемешивание ", {"Отключено", "В паузе", "В запросе", "Вручную"}, 4},
    };
    for (const Choice& expected : choices) {
        SCOPED_TRACE(expected.name);
        auto* group = Control<RadioGroup>(expected.name);
        ASSERT_NE(group, nullptr);
        // Titles and items are Cyrillic text in UTF-8 source literals, so they are decoded with
        // fromUtf8. The Latin-1 decoding used for object names would garble them.
        EXPECT_EQ(group->title(), QString::fromUtf8(expected.title));
        EXPECT_EQ(group->items(), expected.items);
        EXPECT_EQ(group->columns(), expected.columns);
        EXPECT_EQ(group->itemIndex(), 0);
    }
    // The two check boxes share one caption and differ only in their start state: cbZ starts
    // checked and cbDjitter unchecked.
    EXPECT_EQ(ui().cbZ->text(), QStringLiteral("Включить"));
    EXPECT_TRUE(ui().cbZ->isChecked());
    EXPECT_EQ(ui().cbDjitter->text(), QStringLiteral("Включить"));
    EXPECT_FALSE(ui().cbDjitter->isChecked());
}

// All five mode buttons share group index 1, and only cmdOff starts down.
TEST_F(WindowTest, ModeButtonsFormOneGroupWithOffDown) {
    struct Mode {
        const char* name;
        const char* caption;
        bool down;
    };
    for (const Mode& expected :
         {Mode{"cmdAvt", "Автомат", false}, Mode{"cmdRuc", "Ручной", false}, Mode{"cmdCmu", "ЦМУ", false},
          Mode{"cmdTime", "По времени", false}, Mode{"cmdOff", "Выключить", true}}) {
        SCOPED_TRACE(expected.name);
        auto* button = Control<ModeButton>(expected.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(expected.caption));
        EXPECT_EQ(button->groupIndex(), 1);
        EXPECT_EQ(button->isDown(), expected.down);
        // The caption colour is black on each mode button.
        EXPECT_EQ(FontColor(button), clBlack);
    }
    // Exactly one down: putting another down releases "Выключить".
    ui().cmdCmu->setDown(true);
    EXPECT_FALSE(ui().cmdOff->isDown());
}

// Each GradientButton carries three gradient pairs: normal, hot and selected. For cmdOpen and
// cmdSave the hot and selected pairs are the normal pair with from and to swapped. For cmdExit the
// selected pair is swapped (clBlue to clAqua), but the hot pair ends in 0x00FFFF80 instead of
// clAqua.
TEST_F(WindowTest, CommandButtonsCarryTheirCaptionsAndFaces) {
    struct Command {
        const char* name;
        const char* caption;
        WinColor from, to, hot_from, hot_to, selected_from, selected_to;
    };
    const Command commands[] = {
        {"cmdOpen", "Открыть", 0x00FF80FF, 0x00400080, 0x00400080, 0x00FF80FF, 0x00400080, 0x00FF80FF},
        {"cmdSave", "Сохранить", 0x0092FEB3, clGreen, clGreen, 0x0092FEB3, clGreen, 0x0092FEB3},
        {"cmdExit", "Выход", clAqua, clBlue, clBlue, 0x00FFFF80, clBlue, clAqua},
    };
    for (const Command& expected : commands) {
        SCOPED_TRACE(expected.name);
        auto* button = Control<GradientButton>(expected.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->caption(), QString::fromUtf8(expected.caption));
        EXPECT_EQ(button->buttonColorFrom(), expected.from);
        EXPECT_EQ(button->buttonColorTo(), expected.to);
        EXPECT_EQ(button->buttonHotColorFrom(), expected.hot_from);
        EXPECT_EQ(button->buttonHotColorTo(), expected.hot_to);
        EXPECT_EQ(button->buttonSelectedColorFrom(), expected.selected_from);
        EXPECT_EQ(button->buttonSelectedColorTo(), expected.selected_to);
        // The hot-track font colour is red on all three command buttons.
        EXPECT_EQ(button->hotTrackFontColor(), clRed);
    }
    // The separator colour is asserted only for cmdOpen and cmdSave; cmdExit's separator is not
    // checked.
    EXPECT_EQ(ui().cmdOpen->buttonSeparatorColor(), 0x00797979u);
    EXPECT_EQ(ui().cmdSave->buttonSeparatorColor(), 0x00797979u);
    // The caption colour before any layout: yellow on open and exit.
    EXPECT_EQ(FontColor(ui().cmdOpen), clYellow);
    EXPECT_EQ(FontColor(ui().cmdExit), clYellow);
}

// Digit displays start at value 0.0. An exact double comparison is sound here because zero is
// represented exactly.
TEST_F(WindowTest, IndicatorsStartEmptyWithTheirDesignColours) {
    struct Digits {
        const char* name;
        WinColor active;
    };
    for (const Digits& expected : {Digits{"edR", clWhite}, Digits{"edY", clBlack}, Digits{"edG", clBlack},
                                   Digits{"edB", clWhite}, Digits{"edT", clWhite}}) {
        SCOPED_TRACE(expected.name);
        auto* display = Control<DigitDisplay>(expected.name);
        ASSERT_NE(display, nullptr);
        // edY and edG light black digits and the other three light white. Passive and background
        // colours are navy on all five.
        EXPECT_EQ(display->value(), 0.0);
        EXPECT_EQ(display->activeColor(), expected.active);
        EXPECT_EQ(display->passiveColor(), clNavy);
        EXPECT_EQ(display->backgroundColor(), clNavy);
    }
    // The LED starts off, and its on and off colours are fixed.
    EXPECT_FALSE(ui().LED1->status());
    EXPECT_EQ(ui().LED1->colorOn(), clLime);
    EXPECT_EQ(ui().LED1->colorOff(), 0x00025704u);
    // The loop bound comes from PanelStatusBar::kPanelCount, so every declared panel must start
    // empty. Widths are pinned only for panels 0, 1 and 2.
    for (int panel = 0; panel < PanelStatusBar::kPanelCount; ++panel) {
        EXPECT_TRUE(ui().StatusBar->panelText(panel).isEmpty());
    }
    EXPECT_EQ(ui().StatusBar->panelWidth(0), 120);
    EXPECT_EQ(ui().StatusBar->panelWidth(1), 160);
    EXPECT_EQ(ui().StatusBar->panelWidth(2), 288);
    // Each of SpectrumChart::kSeriesCount series starts with zero points.
    for (int series = 0; series < SpectrumChart::kSeriesCount; ++series) EXPECT_EQ(ui().Ch2->pointCount(series), 0);
}

TEST_F(WindowTest, CaptionsOfGroupsAndLabels) {
    struct Caption {
        const char* name;
        const char* text;
    };
    // The group titles carry padding spaces; gbMashtab has two trailing spaces. rgZad and gbZad
    // are both looked up as plain QGroupBox here.
    const Caption groups[] = {
        {"gbMashtab", " Масштаб по осям  "},
        {"gbAll", " Яркость "},
        {"gbUs", " Усиление "},
        {"gbNoise", " Порог шума "},
        {"gbFon", " Цвет фона "},
        {"gbSpad", " Спад "},
        {"gbDjitter", " Джиттер "},
        {"gbF", " Частота каналов, Гц "},
        {"rgZad", " Задержки "},
        {"gbZad", " Задержка "},
    };
    for (const Caption& expected : groups) {
        SCOPED_TRACE(expected.name);
        auto* group = Control<QGroupBox>(expected.name);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), QString::fromUtf8(expected.text));
    }
    // lblMAN and lblPRD show their own object names as their start text.
    const Caption labels[] = {
        {"lblX", "X"},
        {"lblY", "Y"},
        {"Label10", "От"},
        {"Label11", "До"},
        {"lblZadF", "Задержка, мс"},
        {"lblPer1", "Перегрузка"},
        {"lblPer2", "%"},
        {"lblLamp", "Управление режимами без ЦМУ"},
        {"lblZad1", "Максимум"},
        {"lblZad2", "Минимум"},
        {"Label20", "Программа"},
        {"lblZad", "0 сек"},
        {"lblMAN", "lblMAN"},
        {"lblPRD", "lblPRD"},
    };
    for (const Caption& expected : labels) {
        SCOPED_TRACE(expected.name);
        auto* label = Control<QLabel>(expected.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(expected.text));
    }
    // Besides their text, lblMAN and lblPRD are checked for a bold navy font.
    EXPECT_TRUE(ui().lblMAN->font().bold());
    EXPECT_TRUE(ui().lblPRD->font().bold());
    EXPECT_EQ(FontColor(ui().lblMAN), clNavy);
    EXPECT_EQ(FontColor(ui().lblPRD), clNavy);
    // Only the ordering of pixel sizes is pinned: lblX must be larger than Label10, whatever the
    // exact sizes.
    EXPECT_GT(ui().lblX->font().pixelSize(), ui().Label10->font().pixelSize());
}

// Places and sizes within the container; -1 where the design leaves the size open.
TEST_F(WindowTest, ControlsSitWhereTheDesignPlacesThem) {
    // x/y and width/height are checked independently. A negative x skips the position check, as
    // for tbPer, and a negative width skips the size check.
    struct Place {
        const char* name;
        const char* container;
        int x, y, width, height;
    };
    // Container names are the object names of each control's direct parent, and "TfrmMain" is the
    // window's own name. The numbers fit together: Panel1 ends at 392 + 233 = 625, above the
    // buttons at 640. StatusBar ends at 677 + 22 = 699, the window height, and pnlTop and
    // StatusBar span the full 1062 width.
    const Place places[] = {
        {"pnlTop", "TfrmMain", 0, 0, 1062, 25},     {"lblMAN", "pnlTop", 8, 4, -1, -1},
        {"lblPRD", "pnlTop", 400, 4, -1, -1},       {"LED1", "pnlTop", 816, 4, 17, 17},
        {"Ch2", "TfrmMain", 8, 37, 633, 348},       {"pnlChannel", "TfrmMain", 648, 37, 121, 348},
        {"pnR", "pnlChannel", 8, 5, 22, 17},        {"pnY", "pnlChannel", 36, 5, 22, 17},
        {"pnG", "pnlChannel", 64, 5, 22, 17},       {"pnB", "pnlChannel", 92, 5, 22, 17},
        {"BarR", "pnlChannel", 8, 28, 22, 277},     {"BarY", "pnlChannel", 36, 28, 22, 277},
        {"BarG", "pnlChannel", 64, 28, 22, 277},    {"BarB", "pnlChannel", 92, 28, 22, 277},
        {"tbPer", "pnlChannel", -1, -1, 57, 21},    {"Panel2", "TfrmMain", 776, 37, 273, 588},
        {"lblLamp", "Panel2", 64, 8, -1, -1},       {"edR", "Panel2", 15, 31, 49, 21},
        {"edY", "Panel2", 64, 31, 49, 21},          {"edG", "Panel2", 113, 31, 49, 21},
        {"edB", "Panel2", 162, 31, 49, 21},         {"edT", "Panel2", 217, 31, 49, 21},
        {"tbR", "Panel2", 21, 56, 30, 345},         {"tbY", "Panel2", 69, 58, 30, 345},
        {"tbG", "Panel2", 119, 58, 30, 345},        {"tbB", "Panel2", 168, 58, 30, 345},
        {"tbT", "Panel2", 221, 58, 30, 345},        {"rgZad", "Panel2", 16, 408, 153, 73},
        {"gbZad", "Panel2", 176, 408, 81, 73},      {"cmdAvt", "Panel2", 32, 493, 100, 23},
        {"cmdRuc", "Panel2", 144, 494, 100, 23},    {"cmdCmu", "Panel2", 32, 518, 100, 23},
        {"cmdTime", "Panel2", 144, 518, 100, 23},   {"cmdOff", "Panel2", 88, 553, 100, 23},
        {"Panel1", "TfrmMain", 8, 392, 761, 233},   {"gbMashtab", "Panel1", 4, 8, 177, 89},
        {"rgTip", "Panel1", 185, 8, 88, 89},        {"gbAll", "Panel1", 284, 8, 88, 89},
        {"gbUs", "Panel1", 388, 8, 88, 169},        {"gbNoise", "Panel1", 488, 8, 149, 89},
        {"gbFon", "Panel1", 649, 8, 107, 217},      {"rgUsred", "Panel1", 4, 104, 177, 73},
        {"gbDjitter", "Panel1", 185, 104, 88, 73},  {"gbSpad", "Panel1", 284, 104, 88, 73},
        {"gbF", "Panel1", 488, 104, 149, 121},      {"rgPer", "Panel1", 4, 184, 369, 41},
        {"Label20", "Panel1", 406, 180, -1, -1},    {"seKanal", "Panel1", 403, 196, 65, 21},
        {"cmdOpen", "TfrmMain", 616, 640, 119, 25}, {"cmdSave", "TfrmMain", 776, 640, 119, 25},
        {"cmdExit", "TfrmMain", 928, 640, 121, 25}, {"StatusBar", "TfrmMain", 0, 677, 1062, 22},
    };
    for (const Place& expected : places) {
        SCOPED_TRACE(expected.name);
        QWidget* control = Control(expected.name);
        ASSERT_NE(control, nullptr);
        // A parent must exist before its object name can be read; this ASSERT ends the test at the
        // first parentless control.
        ASSERT_NE(control->parentWidget(), nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(expected.container));
        // geometry() is relative to the parent. edR's (15, 31) is therefore inside Panel2, which
        // itself sits at (776, 37) in the window.
        const QRect place = control->geometry();
        // Only x is tested for the skip marker; y is checked or skipped together with it.
        if (expected.x >= 0) {
            EXPECT_EQ(place.topLeft(), QPoint(expected.x, expected.y));
        }
        if (expected.width >= 0) {
            EXPECT_EQ(place.size(), QSize(expected.width, expected.height));
        }
    }
}

// Which group holds which control, as the arrangement lists them.
TEST_F(WindowTest, ControlsSitInTheirGroups) {
    // One group and the controls whose direct parent it must be. The list order follows the
    // layout, but the order is not itself checked.
    struct Holding {
        const char* group;
        std::vector<const char*> controls;
    };
    const Holding holdings[] = {
        {"gbMashtab", {"Label10", "Label11", "lblX", "lblY", "seChXot", "seChXdo", "seChYot", "seChYdo"}},
        {"gbAll", {"bAll"}},
        {"gbUs", {"bR", "bY", "bG", "bB"}},
        {"gbNoise", {"seNoiseR", "seNoiseY", "seNoiseG", "seNoiseB"}},
        {"gbFon", {"seFR", "seFY", "seFG", "seFB", "lblZadF", "tbZadF"}},
        {"gbDjitter", {"seDjitter", "cbDjitter"}},
        {"gbSpad", {"seZ", "cbZ"}},
        {"gbF", {"seMinR", "seMaxR", "seMinY", "seMaxY", "seMinG", "seMaxG", "seMinB", "seMaxB"}},
        {"rgZad", {"lblZad1", "spMax", "lblZad2", "spMin"}},
        {"gbZad", {"lblZad"}},
        {"pnlChannel", {"lblPer1", "tbPer", "lblPer2"}},
    };
    for (const Holding& holding : holdings) {
        for (const char* name : holding.controls) {
            SCOPED_TRACE(name);
            QWidget* control = Control(name);
            ASSERT_NE(control, nullptr);
            // parentWidget() is the direct parent, so a control wrapped in an extra container
            // inside its group fails this check.
            EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(holding.group));
        }
    }
    // Stacking within the groups: top to bottom, left to right.
    auto below = [&](const char* upper, const char* lower) {
        // QRect::bottom() is top + height − 1, so the strict < means no shared pixel row. A
        // 21-high control at y 10 has bottom 30, and one at y 31 counts as below it.
        return Control(upper)->geometry().bottom() < Control(lower)->geometry().top();
    };
    auto left_of = [&](const char* left, const char* right) {
        // right() is left + width − 1 in the same way, so adjacent controls with no gap still
        // count as left of each other.
        return Control(left)->geometry().right() < Control(right)->geometry().left();
    };
    EXPECT_TRUE(below("bR", "bY") && below("bY", "bG") && below("bG", "bB"));
    // The noise edits form a 2 × 2 grid: R left of G, Y under R, and Y left of B.
    EXPECT_TRUE(left_of("seNoiseR", "seNoiseG") && below("seNoiseR", "seNoiseY") && left_of("seNoiseY", "seNoiseB"));
    EXPECT_TRUE(below("seFR", "seFY") && below("seFY", "seFG") && below("seFG", "seFB") && below("seFB", "lblZadF") &&
                below("lblZadF", "tbZadF"));
    EXPECT_TRUE(below("seMinR", "seMinY") && below("seMinY", "seMinG") && below("seMinG", "seMinB"));
    // In each colour row, the minimum edit sits left of the maximum edit.
    for (auto [low, high] : {std::pair{"seMinR", "seMaxR"}, std::pair{"seMinY", "seMaxY"},
                             std::pair{"seMinG", "seMaxG"}, std::pair{"seMinB", "seMaxB"}}) {
        EXPECT_TRUE(left_of(low, high)) << low;
    }
    EXPECT_TRUE(below("seDjitter", "cbDjitter") && below("seZ", "cbZ"));
    // Each limit label precedes its edit, and spMax lies above spMin.
    EXPECT_TRUE(left_of("lblZad1", "spMax") && left_of("lblZad2", "spMin") && below("spMax", "spMin"));
    EXPECT_TRUE(below("lblPer1", "tbPer") && left_of("tbPer", "lblPer2"));
    EXPECT_TRUE(below("Label20", "seKanal"));
    for (const char* edit : {"seChXot", "seChXdo"}) EXPECT_TRUE(below("Label10", edit));
    // The X edits are checked against both lblX and each other, and seChXot sits above seChYot.
    EXPECT_TRUE(left_of("lblX", "seChXot") && left_of("seChXot", "seChXdo") && below("seChXot", "seChYot"));
    // Every control of the window lies inside its container.
    for (QWidget* control : frmMain().findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively)) {
        // Unnamed children and children whose names begin with "qt_" are skipped; Qt creates those
        // as internal parts of controls.
        if (control->objectName().isEmpty() || control->objectName().startsWith(u"qt_")) continue;
        QWidget* container = control->parentWidget();
        // rect() is the container's own area starting at (0, 0), matching the parent-local
        // coordinates of geometry(). contains() with a rectangle requires the whole control
        // inside, not just an overlap.
        EXPECT_TRUE(container->rect().contains(control->geometry()))
            << qPrintable(control->objectName()) << " outside " << qPrintable(container->objectName());
    }
}

}  // namespace
}  // namespace tessarine
