// Without any sound server the system's wave input opens nothing, posts
// nothing, and a stop afterwards is harmless.
#include "platform/audio/system_wave_input.h"
#include "platform/audio/wave_in_receiver.h"
#include "support/event_loop.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tessarine {
namespace {

TEST(NoSoundInputTest, OpenFailsSilentlyAndTheStopIsHarmless) {
    const auto input = MakeSystemWaveInput();
    WaveInReceiver receiver;
    std::vector<char> buffer(2048);
    WaveHdr header{buffer.data(), 2048, 0, 0};

    HWaveIn handle = NoWaveIn;
    EXPECT_EQ(input->Open(handle, MakeCaptureFormat(), &receiver), WaveResult::NoDevice);
    EXPECT_EQ(handle, NoWaveIn);
    input->PrepareHeader(handle, &header);
    input->AddBuffer(handle, &header);
    input->Start(handle);

    RunEventLoopFor(std::chrono::milliseconds(300));
    EXPECT_EQ(input->Reset(handle), WaveResult::InvalidHandle);
    EXPECT_EQ(input->UnprepareHeader(handle, &header), WaveResult::InvalidHandle);
    EXPECT_EQ(input->Close(handle), WaveResult::InvalidHandle);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(receiver.Notices.empty());
    EXPECT_EQ(header.Flags, 0u);
}

}  // namespace
}  // namespace tessarine

int main(int argc, char** argv) {
    // A server that is not there, so the client neither finds nor spawns one.
    setenv("PULSE_SERVER", "unix:/nonexistent/tessarine-no-sound-server", 1);
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
