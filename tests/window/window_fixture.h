#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <memory>

#include "window/main_window.h"

namespace tessarine {

// A freshly created main window, as the program creates it.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() : frmMain_(std::make_unique<TfrmMain>()) {}

    TfrmMain& frmMain() { return *frmMain_; }
    Ui::TfrmMain& ui() { return frmMain_->ui(); }

    // The control of the form with this object name; fails the test when missing.
    template <typename T = QWidget>
    T* Control(const char* name) {
        T* control = frmMain_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << "no control " << name;
        return control;
    }

private:
    std::unique_ptr<TfrmMain> frmMain_;
};

}  // namespace tessarine
