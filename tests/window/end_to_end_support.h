#pragma once
// What the scripts that drive the real program from inside share: the lamp's
// report bytes, the failures they collect and finding the window.
#include <QApplication>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "lamp/lamp_report_layout.h"
#include "window/main_window.h"

namespace tessarine::end_to_end {

using Report = std::vector<std::uint8_t>;

// The report bytes the scripts look at: the channel outputs and the mode.
constexpr int kOutR = LampControlByte::OutR, kOutG = LampControlByte::OutG, kOutY = LampControlByte::OutY,
              kOutB = LampControlByte::OutB, kMode = LampControlByte::WorkMode;

// The failures a script met; it passes when there are none.
struct Checks {
    std::vector<std::string> failures;

    void Check(bool ok, const std::string& what) {
        if (!ok) failures.push_back(what);
    }
};

inline TfrmMain* Window() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frmMain = qobject_cast<TfrmMain*>(widget)) return frmMain;
    }
    return nullptr;
}

inline std::string Describe(const Report& report) {
    std::string text;
    for (std::uint8_t byte : report) text += std::to_string(byte) + ' ';
    return text;
}

}  // namespace tessarine::end_to_end
