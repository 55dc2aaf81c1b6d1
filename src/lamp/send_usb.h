#pragma once

#include "lamp/held_lamp_device.h"
#include "state/shared_state.h"

namespace tessarine {

// Builds the lamp's output report from the shared state and writes it to the
// held lamp in one synchronous write of the device's output report length,
// read anew at every call. Does nothing while no lamp is held (null) or when
// the length is 0 or less. A shorter length sends the report's first bytes;
// a longer one sends the report followed by zero bytes. The write's result
// is not looked at: the next call sends the whole state again.
void SendUSB(const SharedState& state, HeldLampDevice* heldLamp);

}  // namespace tessarine
