#pragma once

namespace Ui {
class TfrmMain;
}

namespace tessarine {

// The analysis controls as the off layout greys them and the "ЦМУ" layout
// brings them back, group by group in one order. Enabled: group captions and
// labels black, the channel fields in their channel colours, the chart black
// with its gradient, the overload panels lime and the level bars green.
// Disabled: captions grey, fields, panels and bars in the button face, the
// chart grey without gradient.
void SetAnalysisControlsEnabled(Ui::TfrmMain& ui, bool enabled);

}  // namespace tessarine
