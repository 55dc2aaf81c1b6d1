#pragma once

#include <memory>
#include <utility>

#include "platform/audio/fake_wave_input.h"
#include "window/program_fixture.h"

namespace tessarine {

// The shown window with a wave input that records only the sound the test
// gives it, so no test opens the machine's own sound input.
class ProgramWindowTest : public ShownWindowTest {
protected:
    ProgramWindowTest() {
        auto input = std::make_unique<FakeWaveInput>();
        input_ = input.get();
        frmMain().Sound().SetWaveInput(std::move(input));
    }

    FakeWaveInput& input() { return *input_; }

private:
    FakeWaveInput* input_ = nullptr;  // owned by the window
};

}  // namespace tessarine
