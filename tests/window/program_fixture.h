#pragma once

#include <gtest/gtest.h>

#include <QSignalBlocker>
#include <QString>
#include <QStringList>
#include <QTest>

#include "platform/app/application.h"
#include "window/window_fixture.h"

namespace tessarine {

// Collects what the application's error box would show, for as long as it lives.
class ErrorBoxRecorder {
public:
    ErrorBoxRecorder() {
        Application::setErrorPresenter([this](const QString& /*title*/, const QString& text) { texts_ << text; });
    }
    ~ErrorBoxRecorder() { Application::setErrorPresenter({}); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    const QStringList& texts() const { return texts_; }

private:
    QStringList texts_;
};

// The main window as the running program has it: created, shown, and through
// its first activation. Errors go to errors() instead of a box.
class ShownWindowTest : public WindowTest {
protected:
    void SetUp() override {
        frmMain().show();
        frmMain().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain()));
    }

    // A click with the mouse, delivered through the application like the user's.
    static void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    // Sets an edit's value without running its change handler.
    static void SetQuietly(SpinEdit* edit, double value) {
        const QSignalBlocker quiet(edit);
        edit->setValue(value);
    }

    const ErrorBoxRecorder& errors() const { return errors_; }

private:
    ErrorBoxRecorder errors_;
};

}  // namespace tessarine
