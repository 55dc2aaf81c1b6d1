// Tooltips as the mouse finds them: resting over a control shows the text of the
// first control with one, from the control under the mouse up to the window.
#include <QApplication>
#include <QHelpEvent>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include "window/mode_three_look.h"
#include "window/window_fixture.h"

namespace tessarine {
namespace {

// Before each test the window is shown and exposed, so mapToGlobal gives real screen positions.
// After each test any tooltip is hidden so the next test starts with none.
class TooltipTest : public WindowTest {
protected:
    void SetUp() override {
        frmMain().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    }

    void TearDown() override { QToolTip::hideText(); }

    // The tooltip shown when the mouse rests at `point` of `control`.
    QString TooltipAt(QWidget* control, QPoint point) {
        // Hiding the tooltip and flushing events first means the result reflects only this
        // request, not a tooltip left over from an earlier call.
        QToolTip::hideText();
        QApplication::processEvents();
        const QPoint in_window = control->mapTo(&frmMain(), point);
        // The event goes to the deepest widget at the point, as the mouse would find it, which may
        // be a child of `control`. If that widget has no tooltip, Qt passes the ignored ToolTip
        // event up through its parents.
        QWidget* under_mouse = frmMain().childAt(in_window);
        // When the point hits no child, the window itself receives the event.
        if (under_mouse == nullptr) under_mouse = &frmMain();
        const QPoint local = under_mouse->mapFrom(&frmMain(), in_window);
        QHelpEvent rest(QEvent::ToolTip, local, under_mouse->mapToGlobal(local));
        QApplication::sendEvent(under_mouse, &rest);
        // An empty string means no tooltip became visible.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    QString TooltipOver(QWidget* control) { return TooltipAt(control, control->rect().center()); }
    // An empty spot of a group: its lower left corner inside the frame.
    QString TooltipInGroupSpace(QWidget* group) { return TooltipAt(group, {4, group->height() - 4}); }
};

struct Shown {
    const char* name;
    const char* text;
};

// Several controls share one text, such as the four "bR"-row gains and the eight frequency edits.
// The rows after the inner comment get their text from their group.
const Shown kOwnTexts[] = {
    {"seChXot", "Масштаб графика FFT по оси X слева"},
    {"seChXdo", "Масштаб графика FFT по оси X справа"},
    {"seChYot", "Масштаб графика FFT по оси Y снизу"},
    {"seChYdo", "Масштаб графика FFT по оси Y сверху"},
    {"bAll", "Общая яркость"},
    {"seZ", "Величина задержки спада сигнала"},
    {"seDjitter", "Величина нечувствительности"},
    {"seNoiseR", "Уровень ограничения шума красного канала"},
    {"seNoiseY", "Уровень ограничения шума желтого канала"},
    {"seNoiseG", "Уровень ограничения шума зеленого канала"},
    {"seNoiseB", "Уровень ограничения шума синего канала"},
    {"seMinR", "Частота мин."},
    {"seMaxR", "Частота макс."},
    {"seMinY", "Частота мин."},
    {"seMaxY", "Частота макс."},
    {"seMinG", "Частота мин."},
    {"seMaxG", "Частота макс."},
    {"seMinB", "Частота мин."},
    {"seMaxB", "Частота макс."},
    {"bR", "Усиление канала"},
    {"bY", "Усиление канала"},
    {"bG", "Усиление канала"},
    {"bB", "Усиление канала"},
    {"seFR", "Установите цвет и яркость фона в паузах"},
    {"seFY", "Установите цвет и яркость фона в паузах"},
    {"seFG", "Установите цвет и яркость фона в паузах"},
    {"seFB", "Установите цвет и яркость фона в паузах"},
    {"tbZadF", "Величина задержки включения фона, мкс"},
    {"tbPer", "Начало сигнализации о перегрузке"},
    {"spMax", "Максимальная величина задержки х 255 мс"},
    {"spMin", "Минимальная величина задержки х 255 мс"},
    {"seKanal", "Номер выбора программы в ручном режиме"},
    {"tbR", "Яркость красного канала."},
    {"tbY", "Яркость желтого канала."},
    {"tbG", "Яркость зеленого канала."},
    {"tbB", "Яркость синего канала."},
    {"tbT", "Время перелива цвета в режиме по времени в секундах."},
    {"BarR", "Уровень красного канала"},
    {"BarY", "Уровень желтого канала"},
    {"BarG", "Уровень зеленого канала"},
    {"BarB", "Уровень синего канала"},
    {"cmdOpen", "Открыть файл конфигурации"},
    {"cmdSave", "Сохранить установленные параметры"},
    {"cmdExit", "Выход"},
    {"lblZad", "Внутренняя задержка перетекания цвета."},
    // Labels without a text of their own show their group's.
    {"lblZadF", "Управление фоновой подсветкой"},
    {"lblZad1", "Установка минимальной и максимальной задержек в режиме автомат"},
    {"lblZad2", "Установка минимальной и максимальной задержек в режиме автомат"},
    {"rgPer", "Режим перемешивания каналов"},
};

TEST_F(TooltipTest, ControlsWithAHintShowIt) {
    // In the colour-music look too, where the edits are enabled.
    for (bool enabled_look : {false, true}) {
        // The look is applied once before the second pass and stays applied, so the first pass
        // sees the window as created.
        if (enabled_look) ApplyModeThreeLook(frmMain());
        for (const Shown& expected : kOwnTexts) {
            QWidget* control = Control(expected.name);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(TooltipOver(control), QString::fromUtf8(expected.text)) << expected.name;
        }
    }
}

TEST_F(TooltipTest, HintedGroupsShowTheirTextOverTheirOwnSpaceAndItems) {
    EXPECT_EQ(TooltipInGroupSpace(ui().gbFon), QStringLiteral("Управление фоновой подсветкой"));
    EXPECT_EQ(TooltipInGroupSpace(ui().rgZad),
              QStringLiteral("Установка минимальной и максимальной задержек в режиме автомат"));
    // gbZad shows a different text from lblZad's own, so over lblZad the label's text wins over
    // its group's.
    EXPECT_EQ(TooltipInGroupSpace(ui().gbZad), QStringLiteral("Величина задержки в лампе"));
    // All four items of rgPer show the group's text, each reached through its own item button.
    for (int item = 0; item < 4; ++item) {
        EXPECT_EQ(TooltipOver(ui().rgPer->itemButton(item)), QStringLiteral("Режим перемешивания каналов"));
    }
}

TEST_F(TooltipTest, EverythingElseShowsNothing) {
    // Controls that show no tooltip, whether by their own text or through any container above
    // them.
    for (const char* name :
         {"edR",    "edY",     "edG",  "edB",     "edT",     "cbZ",     "cbDjitter", "cmdOff",  "cmdAvt",    "cmdRuc",
          "cmdCmu", "cmdTime", "Ch2",  "pnR",     "pnY",     "pnG",     "pnB",       "LED1",    "StatusBar", "lblMAN",
          "lblPRD", "lblX",    "lblY", "Label10", "Label11", "lblPer1", "lblPer2",   "lblLamp", "Label20"}) {
        QWidget* control = Control(name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(TooltipOver(control), QString()) << name;
    }
    for (const char* name : {"gbMashtab", "rgTip", "gbAll", "gbUs", "gbNoise", "rgUsred", "gbDjitter", "gbSpad", "gbF",
                             "Panel1", "Panel2", "pnlChannel", "pnlTop"}) {
        QWidget* group = Control(name);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(TooltipInGroupSpace(group), QString()) << name;
    }
    // The item counts 3 and 2 match the item lists of rgTip and rgUsred.
    for (int item = 0; item < 3; ++item) EXPECT_EQ(TooltipOver(ui().rgTip->itemButton(item)), QString());
    for (int item = 0; item < 2; ++item) EXPECT_EQ(TooltipOver(ui().rgUsred->itemButton(item)), QString());
}

}  // namespace
}  // namespace tessarine
