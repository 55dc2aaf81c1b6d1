#include "window/main_window.h"

namespace tessarine {

// TODO(lamp handlers): each stores its lamp setting and sends a report.
void TfrmMain::tbZadFChange(QObject* /*Sender*/) {}
void TfrmMain::seFRChange(QObject* /*Sender*/) {}
void TfrmMain::spMaxChange(QObject* /*Sender*/) {}
void TfrmMain::tbRPosChange(QObject* /*Sender*/) {}

}  // namespace tessarine
