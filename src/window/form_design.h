#pragma once

namespace Ui {
class TfrmMain;
}

class QWidget;

namespace tessarine {

// What the form description cannot hold: the dialog frame, the fonts in pixels,
// the text colours that controls keep of their own, the edit left out of the
// Tab order and the tooltips of the radio items.
void ApplyFormDesign(QWidget& window, Ui::TfrmMain& ui);

}  // namespace tessarine
