#include "window/main_window.h"

namespace tessarine {

// TODO(analysis handlers): each keeps its shared-state variable equal to its control.
void TfrmMain::seNoiseRChange(QObject* /*Sender*/) {}
void TfrmMain::seChXotChange(QObject* /*Sender*/) {}
void TfrmMain::seZChange(QObject* /*Sender*/) {}
void TfrmMain::seMinRChange(QObject* /*Sender*/) {}
void TfrmMain::bRChange(QObject* /*Sender*/) {}
void TfrmMain::tbPerChange(QObject* /*Sender*/) {}
void TfrmMain::seDjitterChange(QObject* /*Sender*/) {}
void TfrmMain::bAllChange(QObject* /*Sender*/) {}

}  // namespace tessarine
