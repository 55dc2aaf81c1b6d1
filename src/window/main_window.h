#pragma once

#include <QMessageBox>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "fft/real_fft.h"
#include "lamp/lamp_link.h"
#include "state/shared_state.h"
#include "ui_main_window.h"
#include "window/lamp_display.h"
#include "window/settings_file_dialog.h"
#include "window/sound_capture.h"

class QTimer;

namespace tessarine {

// The program's one window. Its controls come from main_window.ui (reach them
// through ui()); its variables are the shared state (State()). The handler
// slots are bound in the form by name and each lives in the file of its topic:
//   life_cycle.cpp        FormCreate, FormActivate, FormClose, cmdExitClick
//   work_modes.cpp        cmdAvtClick
//   analysis_handlers.cpp seNoiseRChange, seChXotChange, seZChange, seMinRChange,
//                         bRChange, tbPerChange, seDjitterChange, bAllChange
//   lamp_handlers.cpp     tbZadFChange, seFRChange, spMaxChange, tbRPosChange
//   settings_dialogs.cpp  cmdSaveClick, cmdOpenClick
class TfrmMain : public QWidget {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    // The variables of the window's module.
    SharedState& State() { return state_; }
    const SharedState& State() const { return state_; }

    // The controls of the form.
    Ui::TfrmMain& ui() { return *ui_; }
    const Ui::TfrmMain& ui() const { return *ui_; }

    // Idle timer of the form: interval 5 ms, never started.
    QTimer& Timer() { return *timer_; }

    void StartStopCapture() { soundCapture_->StartStopCapture(); }
    void SendUSB() { lampLink_.SendUSB(); }

public slots:
    // Window life cycle.
    void FormCreate(QObject* Sender);
    void FormActivate(QObject* Sender);
    // Runs for every way of closing the window (closeEvent).
    void FormClose(QObject* Sender);
    void cmdExitClick(QObject* Sender);

    // Work mode buttons cmdOff, cmdAvt, cmdRuc, cmdCmu, cmdTime.
    void cmdAvtClick(QObject* Sender);

    // Analysis settings.
    void seNoiseRChange(QObject* Sender);
    void seChXotChange(QObject* Sender);
    void seZChange(QObject* Sender);
    void seMinRChange(QObject* Sender);
    void bRChange(QObject* Sender);
    void tbPerChange(QObject* Sender);
    void seDjitterChange(QObject* Sender);
    void bAllChange(QObject* Sender);

    // Lamp settings.
    void tbZadFChange(QObject* Sender);
    void seFRChange(QObject* Sender);
    void spMaxChange(QObject* Sender);
    void tbRPosChange(QObject* Sender);

    // Settings files.
    void cmdOpenClick(QObject* Sender);
    void cmdSaveClick(QObject* Sender);

private:
    std::unique_ptr<Ui::TfrmMain> ui_;
    SharedState state_;
    QTimer* timer_;

    // --- Life cycle (life_cycle.cpp) ---
public:
    // The block analysis's one transform, of BlockLength points, made by FormCreate.
    TRealFFT& FFT() { return *FFT_; }

    // Asks the exit question and gives the answer; only No keeps the window.
    using ExitQuestion =
        std::function<QMessageBox::StandardButton(QWidget* parent, const QString& caption, const QString& text)>;
    // Replaces the question box (tests); an empty question restores the box.
    void SetExitQuestion(ExitQuestion question) { exitQuestion_ = std::move(question); }

protected:
    // The first showing or activation runs FormActivate, once.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<TRealFFT> FFT_;
    ExitQuestion exitQuestion_;
    bool activated_ = false;
    // --- end of life cycle ---

    // --- Lamp link (lamp/lamp_link.h) ---
public:
    LampLink& Lamp() { return lampLink_; }
    const LampLink& Lamp() const { return lampLink_; }

private:
    WindowLampView lampView_{*this, *ui_};
    // Made with the window, before its form is read: the controller's first
    // scan runs once the event loop runs.
    LampLink lampLink_{state_, lampView_};
    // --- end of lamp link ---

    // --- Sound capture (sound_capture.h) ---
public:
    SoundCapture& Sound() { return *soundCapture_; }

private:
    // Made once the form is read and FFT made; released before the lamp link
    // that its reports go to.
    std::unique_ptr<SoundCapture> soundCapture_;
    // --- end of sound capture ---

    // --- Settings files (settings_dialogs.cpp) ---
public:
    // Replaces the user's choice in the settings dialogs (tests); the chooser
    // gets the prepared dialog and gives a path, or an empty text for cancel.
    // An empty chooser restores the modal dialogs.
    void SetSettingsFileChooser(SettingsFileDialog::Chooser chooser) { settingsFileChooser_ = std::move(chooser); }

private:
    SettingsFileDialog SaveDialog{*this, SettingsFileDialog::Purpose::Save};
    SettingsFileDialog OpenDialog{*this, SettingsFileDialog::Purpose::Open};
    SettingsFileDialog::Chooser settingsFileChooser_;
    // --- end of settings files ---
};

}  // namespace tessarine
