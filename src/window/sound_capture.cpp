#include "window/main_window.h"

namespace tessarine {

// TODO(sound capture): open or close the capture as CaptureOn says.
void TfrmMain::StartStopCapture() {}

}  // namespace tessarine
