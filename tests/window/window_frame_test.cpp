// The window's frame, Tab order, timer and event bindings.
#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "window/mode_three_look.h"
#include "window/window_fixture.h"

namespace tessarine {
namespace {

// Minimum and maximum size are equal, which fixes the size. The flags allow close and the system
// menu but no minimise or maximise button.
TEST_F(WindowTest, FixedDialogFrameWithoutMinimiseOrMaximise) {
    EXPECT_EQ(frmMain().windowTitle(), QStringLiteral("Tessarine V2.0"));
    EXPECT_EQ(frmMain().minimumSize(), QSize(1062, 699));
    EXPECT_EQ(frmMain().maximumSize(), QSize(1062, 699));
    const Qt::WindowFlags flags = frmMain().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    frmMain().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    EXPECT_EQ(frmMain().size(), QSize(1062, 699));
    // A resize beyond the maximum is clamped, so the size stays 1062 × 699.
    frmMain().resize(1300, 800);
    EXPECT_EQ(frmMain().size(), QSize(1062, 699));
}

// The program's icon: the lamp, one 16 x 16 image.
TEST_F(WindowTest, WindowCarriesTheProgramIcon) {
    const QIcon icon = frmMain().windowIcon();
    ASSERT_FALSE(icon.isNull());
    // The icon must offer exactly one size, not just include 16 × 16.
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
}

TEST_F(WindowTest, TimerIsIdleWithItsInterval) {
    // The timer has a 5 ms interval but is not running when the window is created.
    EXPECT_EQ(frmMain().Timer().interval(), 5);
    EXPECT_FALSE(frmMain().Timer().isActive());
}

// The spin edit, check box or radio group that holds the focused field.
QString FocusedControl() {
    // The walk goes up from the focused widget because focus sits on an inner part, such as the
    // QLineEdit inside a SpinEdit. The first SpinEdit, RadioGroup or QCheckBox found names the
    // control. Otherwise the focus widget's own name, or an empty string, is returned.
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<SpinEdit*>(w) || qobject_cast<RadioGroup*>(w) || qobject_cast<QCheckBox*>(w)) {
            return w->objectName();
        }
    }
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

TEST_F(WindowTest, TabPassesOverTheGreenBackgroundEdit) {
    ApplyModeThreeLook(frmMain());  // the analysis and background edits enabled
    frmMain().show();
    frmMain().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain()));

    // TabFocusReason makes the start look like keyboard focus arriving.
    ui().seFY->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(FocusedControl(), QStringLiteral("seFY"));
    // seFG lies between seFY and seFB in the layout, so landing on seFB in both directions shows
    // it is skipped.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusedControl(), QStringLiteral("seFB"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(FocusedControl(), QStringLiteral("seFY"));

    // A whole round of the Tab chain never stops on it.
    std::vector<QString> visited;
    for (int step = 0; step < 80; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(FocusedControl());
    }
    EXPECT_EQ(std::count(visited.begin(), visited.end(), QStringLiteral("seFG")), 0);
    // Reaching seFR shows the round came back to the background edits, so seFG's absence is not
    // due to stopping short.
    EXPECT_GT(std::count(visited.begin(), visited.end(), QStringLiteral("seFR")), 0);

    // A click still focuses it.
    QTest::mouseClick(ui().seFG->findChild<QLineEdit*>(), Qt::LeftButton);
    EXPECT_EQ(FocusedControl(), QStringLiteral("seFG"));
}

struct Binding {
    std::vector<const char*> senders;
    const char* signal;
    const char* slot;
};

TEST_F(WindowTest, EveryEventIsBoundToItsHandler) {
    const Binding bindings[] = {
        {{"cmdOff", "cmdAvt", "cmdRuc", "cmdCmu", "cmdTime"}, SIGNAL(clicked(QObject*)), SLOT(cmdAvtClick(QObject*))},
        {{"cmdOpen"}, SIGNAL(clicked(QObject*)), SLOT(cmdOpenClick(QObject*))},
        {{"cmdSave"}, SIGNAL(clicked(QObject*)), SLOT(cmdSaveClick(QObject*))},
        {{"cmdExit"}, SIGNAL(clicked(QObject*)), SLOT(cmdExitClick(QObject*))},
        {{"seNoiseR", "seNoiseY", "seNoiseG", "seNoiseB"}, SIGNAL(changed(QObject*)), SLOT(seNoiseRChange(QObject*))},
        {{"seChXot", "seChXdo", "seChYot", "seChYdo"}, SIGNAL(changed(QObject*)), SLOT(seChXotChange(QObject*))},
        {{"seZ"}, SIGNAL(changed(QObject*)), SLOT(seZChange(QObject*))},
        {{"seMinR", "seMaxR", "seMinY", "seMaxY", "seMinG", "seMaxG", "seMinB", "seMaxB"},
         SIGNAL(changed(QObject*)),
         SLOT(seMinRChange(QObject*))},
        {{"bR", "bY", "bG", "bB"}, SIGNAL(changed(QObject*)), SLOT(bRChange(QObject*))},
        {{"tbPer"}, SIGNAL(changed(QObject*)), SLOT(tbPerChange(QObject*))},
        {{"seDjitter"}, SIGNAL(changed(QObject*)), SLOT(seDjitterChange(QObject*))},
        {{"bAll"}, SIGNAL(changed(QObject*)), SLOT(bAllChange(QObject*))},
        {{"tbZadF"}, SIGNAL(changed(QObject*)), SLOT(tbZadFChange(QObject*))},
        {{"seFR", "seFY", "seFG", "seFB"}, SIGNAL(changed(QObject*)), SLOT(seFRChange(QObject*))},
        {{"spMax", "spMin"}, SIGNAL(changed(QObject*)), SLOT(spMaxChange(QObject*))},
        {{"tbR", "tbY", "tbG", "tbB", "tbT"}, SIGNAL(posChanged(QObject*)), SLOT(tbRPosChange(QObject*))},
    };
    for (const Binding& binding : bindings) {
        for (const char* sender : binding.senders) {
            QObject* control = Control<QObject>(sender);
            ASSERT_NE(control, nullptr);
            // disconnect() finds the connection only when it was made.
            EXPECT_TRUE(QObject::disconnect(control, binding.signal, &frmMain(), binding.slot))
                << sender << " -> " << binding.slot;
        }
    }
    // Nothing else is bound: seKanal has no handler.
    EXPECT_FALSE(QObject::disconnect(ui().seKanal, SIGNAL(changed(QObject*)), &frmMain(), nullptr));
}

TEST(WindowCreation, RaisesNoQtWarning) {
    // The vector is static because a lambda converted to the QtMessageHandler function pointer
    // cannot capture. It is cleared in case the test runs more than once.
    static std::vector<QString> warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            // Debug and info messages are ignored; warnings, critical and fatal messages are
            // recorded.
            if (type != QtDebugMsg && type != QtInfoMsg) warnings.push_back(message);
        });
    { TfrmMain frmMain; }
    // The previous handler is restored before reporting, so later output goes where it did before
    // this test.
    qInstallMessageHandler(previous);
    for (const QString& warning : warnings) ADD_FAILURE() << qPrintable(warning);
}

}  // namespace
}  // namespace tessarine
