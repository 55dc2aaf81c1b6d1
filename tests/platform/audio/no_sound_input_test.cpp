// Without any sound server the system's wave input still opens: it records
// silence in real time while it waits for a server, and the stop is as
// always.
#include "platform/audio/running_capture.h"
#include "platform/audio/system_wave_input.h"
#include "support/event_loop.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tessarine {
namespace {

TEST(NoSoundServerTest, TheInputRecordsSilenceInRealTimeAndStopsAsAlways) {
    const auto input = MakeSystemWaveInput();
    // Silence stands in from the start on, so the time is counted from before it.
    const auto start = std::chrono::steady_clock::now();
    RunningCapture capture(*input);
    ASSERT_TRUE(capture.Opened());

    RunEventLoopFor(std::chrono::milliseconds(2000));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::vector<ReceivedNotice> blocks = capture.Blocks();
    // A block is 1024 samples at 22050 Hz; silence never comes faster than
    // sound would, and it comes at once: the server is known to be missing.
    EXPECT_LE(static_cast<double>(blocks.size()), seconds * 22050 / 1024 + 1);
    EXPECT_GE(static_cast<double>(blocks.size()), (seconds - 0.5) * 22050 / 1024 / 2);
    EXPECT_TRUE(std::all_of(blocks.begin(), blocks.end(), RunningCapture::Silent));
    for (const ReceivedNotice& block : blocks) {
        EXPECT_EQ(block.BytesRecorded, RunningCapture::BlockBytes);
    }

    capture.Stop();
    RunEventLoopFor(std::chrono::milliseconds(200));
    EXPECT_EQ(capture.Blocks().size(), blocks.size() + 1) << "the stop hands the queued buffer back once";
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
