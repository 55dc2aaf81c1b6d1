// The window's life: the state it is created in, its one first activation,
// the exit question and every way of closing.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

#include "window/program_input_fixture.h"

namespace tessarine {
namespace {

struct QuestionAsked {
    QString caption;
    QString text;
};

// Answers the exit question with a fixed button and keeps what was asked.
class AnsweredExitQuestion {
public:
    AnsweredExitQuestion(TfrmMain& frmMain, QMessageBox::StandardButton answer) {
        frmMain.SetExitQuestion([this, answer](QWidget*, const QString& caption, const QString& text) {
            asked_.push_back({caption, text});
            return answer;
        });
    }
    const std::vector<QuestionAsked>& asked() const { return asked_; }

private:
    std::vector<QuestionAsked> asked_;
};

void ExpectNotFoundDisplay(Ui::TfrmMain& ui) {
    EXPECT_EQ(ui.StatusBar->panelText(0), QStringLiteral(" Версия ПО МК: ?"));
    EXPECT_EQ(ui.StatusBar->panelText(1), QStringLiteral(" Не найдено HID устройство"));
    EXPECT_EQ(ui.StatusBar->panelText(2), QStringLiteral(" Серийный номер: ?"));
    EXPECT_TRUE(ui.lblPRD->text().isEmpty());
    EXPECT_TRUE(ui.lblMAN->text().isEmpty());
    EXPECT_FALSE(ui.LED1->status());
}

using LifeCycleTest = ProgramWindowTest;

// Created, not yet shown: the off layout, mode 0, the design values in the
// shared state, the chart's limits applied, the transform ready.
TEST_F(WindowTest, IsCreatedOffWithTheDesignValuesInTheSharedState) {
    const SharedState& state = frmMain().State();
    EXPECT_EQ(state.WorkMode, ModeOff);
    EXPECT_TRUE(ui().cmdOff->isDown());
    EXPECT_FALSE(ui().cmdSave->isEnabled());
    EXPECT_EQ(state.CaptureOn, 0);

    EXPECT_EQ(state.BinMinR, 2);
    EXPECT_EQ(state.BinMaxR, 6);
    EXPECT_EQ(state.BinMinY, 7);
    EXPECT_EQ(state.BinMaxY, 14);
    EXPECT_EQ(state.BinMinG, 18);
    EXPECT_EQ(state.BinMaxG, 70);
    EXPECT_EQ(state.BinMinB, 72);
    EXPECT_EQ(state.BinMaxB, 479);
    EXPECT_EQ(state.OverloadLevel, 230);
    EXPECT_EQ(state.NoiseR, 100.0);
    EXPECT_EQ(state.FreqMinY, 150.5);
    EXPECT_EQ(state.GainB, 40.0f);
    EXPECT_EQ(state.Brightness, 200.0f);
    EXPECT_EQ(state.DecayDelay, 3.0f);
    EXPECT_EQ(state.Jitter, 1.5f);
    EXPECT_EQ(state.BackR, 5);
    EXPECT_EQ(state.BackB, 150);
    EXPECT_EQ(state.BackDelay, 1000);
    EXPECT_EQ(state.DelayMax, 40);
    EXPECT_EQ(state.DelayMin, 5);
    EXPECT_EQ(state.TimeStep, 1);
    EXPECT_EQ(state.LampR, 0);
    EXPECT_EQ(state.OutR, 0.0);

    EXPECT_EQ(ui().Ch2->bottomAxis().minimum(), 0);
    EXPECT_EQ(ui().Ch2->bottomAxis().maximum(), 10000);
    EXPECT_EQ(ui().Ch2->leftAxis().minimum(), 0);
    EXPECT_EQ(ui().Ch2->leftAxis().maximum(), 1000);
    EXPECT_EQ(frmMain().FFT().Length(), BlockLength);
}

// When the loop begins: mode 1 while "Выключить" is still down in the off layout.
TEST_F(LifeCycleTest, FirstActivationSetsModeOneAndDrawsTheRandomNumber) {
    const SharedState& state = frmMain().State();
    EXPECT_EQ(state.WorkMode, ModeAuto);
    EXPECT_TRUE(ui().cmdOff->isDown());
    EXPECT_FALSE(ui().cmdAvt->isDown());
    EXPECT_FALSE(ui().cmdSave->isEnabled());
    EXPECT_FALSE(ui().tbR->isEnabled());
    EXPECT_GE(state.RandomNumber, 0);
    EXPECT_LE(state.RandomNumber, 35595);
    EXPECT_EQ(state.CaptureOn, 0);
    ExpectNotFoundDisplay(ui());
    EXPECT_TRUE(errors().texts().isEmpty());
}

// Shown is enough: the first activation's steps run as the window is first
// shown, before any event (a late activation, the first device scan, a click)
// is handled.
TEST_F(WindowTest, FirstShowingRunsTheActivationStepsAtOnce) {
    frmMain().show();
    EXPECT_EQ(frmMain().State().WorkMode, ModeAuto);
    ExpectNotFoundDisplay(ui());
    frmMain().State().WorkMode = ModeTime;
    frmMain().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain()));
    EXPECT_EQ(frmMain().State().WorkMode, ModeTime) << "the activation that follows is no first one";
}

// The activation draws from 35596 values, not the 65536 of "Автомат".
TEST_F(LifeCycleTest, ActivationDrawsBelow35596) {
    int highest = 0;
    for (int draw = 0; draw < 300; ++draw) {
        frmMain().FormActivate(&frmMain());
        ASSERT_GE(frmMain().State().RandomNumber, 0);
        ASSERT_LT(frmMain().State().RandomNumber, 35596);
        highest = std::max(highest, frmMain().State().RandomNumber);
    }
    EXPECT_GT(highest, 30000) << "the draws do not cover the range";
}

// Back from another window (or another program) is no first activation: the
// state and the status texts stay as they are.
TEST_F(LifeCycleTest, LaterActivationsChangeNothing) {
    Click(ui().cmdRuc);
    ASSERT_EQ(frmMain().State().WorkMode, ModeManual);
    const std::int32_t random = frmMain().State().RandomNumber;
    ui().StatusBar->setPanelText(0, QStringLiteral(" Версия ПО МК: 1.2"));

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    frmMain().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain()));

    EXPECT_EQ(frmMain().State().WorkMode, ModeManual);
    EXPECT_EQ(frmMain().State().RandomNumber, random);
    EXPECT_EQ(ui().StatusBar->panelText(0), QStringLiteral(" Версия ПО МК: 1.2"));
}

TEST_F(LifeCycleTest, ExitAnsweredNoKeepsEverything) {
    Click(ui().cmdTime);
    const AnsweredExitQuestion question(frmMain(), QMessageBox::No);

    Click(ui().cmdExit);

    ASSERT_EQ(question.asked().size(), 1u);
    EXPECT_EQ(question.asked()[0].caption, QStringLiteral("Окончание работы."));
    EXPECT_EQ(question.asked()[0].text, QStringLiteral("Вы действительно хотите закончить свою работу?"));
    EXPECT_TRUE(frmMain().isVisible());
    EXPECT_EQ(frmMain().State().WorkMode, ModeTime);
    EXPECT_TRUE(ui().cmdTime->isDown());
}

// Yes, and anything else but No, closes through the closing steps.
TEST_F(LifeCycleTest, ExitAnsweredOtherThanNoCloses) {
    for (QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::Cancel, QMessageBox::NoButton}) {
        SCOPED_TRACE(static_cast<int>(answer));
        frmMain().show();
        Click(ui().cmdRuc);
        const AnsweredExitQuestion question(frmMain(), answer);

        Click(ui().cmdExit);

        EXPECT_EQ(question.asked().size(), 1u);
        EXPECT_FALSE(frmMain().isVisible());
        EXPECT_EQ(frmMain().State().WorkMode, ModeAuto);
    }
}

// The question itself: a question box captioned "Окончание работы." with Yes,
// the default, and No. Answering No there keeps the window.
TEST_F(LifeCycleTest, ExitQuestionBoxOffersYesByDefaultAndNo) {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        defaultButton = box->standardButton(box->defaultButton());
        box->button(QMessageBox::No)->click();
    });

    Click(ui().cmdExit);

    EXPECT_EQ(caption, QStringLiteral("Окончание работы."));
    EXPECT_EQ(text, QStringLiteral("Вы действительно хотите закончить свою работу?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(defaultButton, QMessageBox::Yes);
    EXPECT_TRUE(frmMain().isVisible());
}

// The close box (and Alt+F4, which the window manager turns into the same
// close request) closes at once, without the question, through the same steps.
TEST_F(LifeCycleTest, CloseBoxClosesWithoutQuestion) {
    Click(ui().cmdRuc);
    const AnsweredExitQuestion question(frmMain(), QMessageBox::No);

    frmMain().windowHandle()->close();

    EXPECT_TRUE(question.asked().empty());
    EXPECT_FALSE(frmMain().isVisible());
    EXPECT_EQ(frmMain().State().WorkMode, ModeAuto);
    EXPECT_EQ(frmMain().State().CaptureOn, 0);
}

// Closing in mode 3 closes the capture and leaves mode 1.
TEST_F(LifeCycleTest, ClosingInColourMusicModeClosesTheCapture) {
    Click(ui().cmdCmu);
    ASSERT_EQ(input().OpenDeviceCount(), 1u);
    input().ClearCalls();

    frmMain().close();

    EXPECT_EQ(input().CallNames(), (std::vector<std::string>{"Reset", "UnprepareHeader", "Close"}));
    EXPECT_EQ(input().OpenDeviceCount(), 0u);
    EXPECT_EQ(frmMain().State().CaptureOn, 0);
    EXPECT_EQ(frmMain().State().WorkMode, ModeAuto);
}

// A capture that outlived mode 3 (the lamp was found, or a settings file of
// another mode was opened) is closed at exit too.
TEST_F(LifeCycleTest, ClosingAlsoClosesACaptureThatOutlivedModeThree) {
    Click(ui().cmdCmu);
    frmMain().State().WorkMode = ModeAuto;
    input().ClearCalls();

    frmMain().close();

    EXPECT_EQ(input().CallNames(), (std::vector<std::string>{"Reset", "UnprepareHeader", "Close"}));
    EXPECT_EQ(input().OpenDeviceCount(), 0u);
    EXPECT_EQ(frmMain().State().CaptureOn, 0);
}

// Outside mode 3 with no capture open, closing leaves the input alone.
TEST_F(LifeCycleTest, ClosingWithoutACaptureTouchesNoInput) {
    Click(ui().cmdTime);
    frmMain().close();
    EXPECT_TRUE(input().Calls().empty());
    EXPECT_EQ(frmMain().State().WorkMode, ModeAuto);
}

}  // namespace
}  // namespace tessarine
