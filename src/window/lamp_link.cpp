#include "window/main_window.h"

namespace tessarine {

// TODO(lamp link): build the report from the shared state and write it to the held lamp.
void TfrmMain::SendUSB() {}

}  // namespace tessarine
