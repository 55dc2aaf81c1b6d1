#pragma once

#include <gtest/gtest.h>

#include "platform/widgets/spin_edit.h"
#include "window/main_window.h"

namespace tessarine {

// The real main window, its controls and its shared state.
class HandlersTest : public ::testing::Test {
protected:
    // Sets an edit so that its change event fires even when it already shows
    // the value (the edit fires only on a different value).
    static void SetAnew(SpinEdit& edit, double value) {
        if (edit.value() == value) edit.setValue(value == edit.minValue() ? edit.maxValue() : edit.minValue());
        edit.setValue(value);
    }

    TfrmMain frmMain;
    Ui::TfrmMain& ui = frmMain.ui();
    SharedState& state = frmMain.State();
};

}  // namespace tessarine
