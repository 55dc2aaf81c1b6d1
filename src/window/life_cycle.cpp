#include <QCloseEvent>
#include <QEvent>
#include <QMessageBox>

#include "platform/app/random_below.h"
#include "platform/app/user_action.h"
#include "window/lamp_display.h"
#include "window/main_window.h"
#include "window/subrout.h"

namespace tessarine {
namespace {

// The first activation's random number spans 35596 values; the lamp takes its low byte.
constexpr int kFirstRandomRange = 35596;

bool LampHeld(const TfrmMain& frmMain) { return frmMain.Lamp().HeldLamp() != nullptr; }

QMessageBox::StandardButton AskInBox(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

// The window starts in the off layout with "Выключить" down and the shared
// state filled from the controls' design values. No capture, no report.
void TfrmMain::FormCreate(QObject* /*Sender*/) {
    DisableAllControls(*this);
    State().WorkMode = ModeOff;
    ui().cmdOff->setDown(true);
    ReadControlSettings(*this);
    // FFTIn and FFTOut are arrays of the shared state, there for the whole run.
    FFT_ = std::make_unique<TRealFFT>(BlockLength);
}

// Runs once, when the window is first seen: normally before the first device
// scan, so no lamp is held yet. A lamp that was found before it
// (the window shown late) stays held and keeps its display.
void TfrmMain::FormActivate(QObject* /*Sender*/) {
    if (!LampHeld(*this)) ShowLampNotFound(ui());
    State().WorkMode = ModeAuto;
    State().RandomNumber = RandomBelow(kFirstRandomRange);
    SendUSB();
}

// The lamp is left running its automatic mode and given back. The capture is
// closed when mode 3 runs, and also when it outlived mode 3 (the lamp link or
// a settings file changed the mode), so that no input stays open at exit.
void TfrmMain::FormClose(QObject* /*Sender*/) {
    SharedState& state = State();
    const bool captureOpen = state.CaptureOn == 1;
    state.CaptureOn = 0;
    if (state.WorkMode == ModeCmu || captureOpen) StartStopCapture();
    state.WorkMode = ModeAuto;
    SendUSB();
    Lamp().ReleaseLamp();
}

void TfrmMain::cmdExitClick(QObject* /*Sender*/) {
    const QString caption = QStringLiteral("Окончание работы.");
    const QString text = QStringLiteral("Вы действительно хотите закончить свою работу?");
    const QMessageBox::StandardButton answer =
        exitQuestion_ ? exitQuestion_(this, caption, text) : AskInBox(this, caption, text);
    if (answer == QMessageBox::No) return;
    close();
}

bool TfrmMain::event(QEvent* event) {
    // The first activation is the window's first showing, unminimised, or its
    // first activation, whichever comes first. X11 may activate a window only
    // after it has been shown and even clicked; waiting for that would let a
    // late activation undo the user's first mode choice. Later activations
    // (back from another program, a message box or a dialog) change nothing.
    const bool firstSight =
        event->type() == QEvent::WindowActivate || (event->type() == QEvent::Show && !isMinimized());
    if (firstSight && !activated_) {
        activated_ = true;
        RunUserAction([this] { FormActivate(this); });
    }
    return QWidget::event(event);
}

// Every way of closing (the exit button, the close box, Alt+F4, the window
// menu) comes here; the close goes ahead, even after an error in its steps.
void TfrmMain::closeEvent(QCloseEvent* event) {
    RunUserAction([this] { FormClose(this); });
    event->accept();
}

}  // namespace tessarine
