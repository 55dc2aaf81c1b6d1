#include "window/main_window.h"
#include "window/subrout.h"

namespace tessarine {

// TODO(life cycle): the rest of the creation steps.
void TfrmMain::FormCreate(QObject* /*Sender*/) { DisableAllControls(*this); }

// TODO(life cycle)
void TfrmMain::FormActivate(QObject* /*Sender*/) {}

// TODO(life cycle)
void TfrmMain::FormClose(QObject* /*Sender*/) {}

// TODO(life cycle)
void TfrmMain::cmdExitClick(QObject* /*Sender*/) {}

}  // namespace tessarine
