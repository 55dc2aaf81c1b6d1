#include "window/main_window.h"

namespace tessarine {

// TODO(settings files)
void TfrmMain::cmdSaveClick(QObject* /*Sender*/) {}

// TODO(settings files)
void TfrmMain::cmdOpenClick(QObject* /*Sender*/) {}

}  // namespace tessarine
