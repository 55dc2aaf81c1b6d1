#include "window/main_window.h"

namespace tessarine {

// TODO(work modes)
void TfrmMain::cmdAvtClick(QObject* /*Sender*/) {}

}  // namespace tessarine
