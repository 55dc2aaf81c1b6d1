// The wave input's devices, through the driver, on streams whose sound and
// clock the test supplies.
#include "platform/audio/fake_wave_input.h"
#include "platform/audio/wave_in_receiver.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>

namespace tessarine {
namespace {

using testing::ElementsAre;

// Holds 1024 samples of 16-bit mono, so one header fills, and comes back, after 1024 samples.
constexpr std::uint32_t BlockBytes = 2048;

// Consecutive values from first on, e.g. Ramp(-500, 3) is -500, -499, -498, so a lost, repeated or
// reordered sample shows as a break in the run; counts here stay within the range of std::int16_t.
std::vector<std::int16_t> Ramp(std::int16_t first, std::size_t count) {
    std::vector<std::int16_t> samples(count);
    std::iota(samples.begin(), samples.end(), first);
    return samples;
}

// Copies the samples' raw bytes, in the machine's byte order, so expected sound compares directly
// with a notice's Sound bytes.
std::vector<char> BytesOf(const std::vector<std::int16_t>& samples) {
    std::vector<char> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// Notices arrive as posted events; sendPostedEvents delivers the ones waiting now without running
// an event loop, so a test can check Notices both before and after.
void HandlePostedNotices() { QCoreApplication::sendPostedEvents(); }

// An open, started input with one prepared header of one block, as a capture
// sets it up.
class WaveInDeviceTest : public testing::Test {
protected:
    // Same order as a capture: open, prepare, queue, start; an ASSERT failing here ends the test
    // before its body runs.
    void SetUp() override {
        ASSERT_EQ(input.Open(handle, MakeCaptureFormat(), &receiver), WaveResult::NoError);
        ASSERT_EQ(input.PrepareHeader(handle, &header), WaveResult::NoError);
        ASSERT_EQ(input.AddBuffer(handle, &header), WaveResult::NoError);
        ASSERT_EQ(input.Start(handle), WaveResult::NoError);
    }

    // Reset must come first: while the header is still queued, UnprepareHeader and Close answer
    // StillQueued, as AQueuedHeaderCannotBeChangedUnpreparedOrClosedOn shows.
    void Stop() {
        input.Reset(handle);
        input.UnprepareHeader(handle, &header);
        input.Close(handle);
    }

    FakeWaveInput input;
    WaveInReceiver receiver;
    HWaveIn handle = NoWaveIn;
    // Declared before header, and members are built in declaration order, so buffer.data() already
    // points at the block's storage when header is built.
    std::vector<char> buffer = std::vector<char>(BlockBytes);
    WaveHdr header{buffer.data(), BlockBytes, 0, 0};
};

TEST(WaveFormatTest, CaptureFormatIsMonoPcmAt22050HzIn16Bits) {
    const WaveFormatEx format = MakeCaptureFormat();
    EXPECT_EQ(format.FormatTag, WaveFormatPcm);
    EXPECT_EQ(format.Channels, 1);
    EXPECT_EQ(format.SamplesPerSec, 22050u);
    EXPECT_EQ(format.BitsPerSample, 16);
    EXPECT_EQ(format.BlockAlign, 2);
    // 22050 frames per second times a BlockAlign of 2 bytes gives 44100.
    EXPECT_EQ(format.AvgBytesPerSec, 44100u);
    EXPECT_EQ(format.ExtraSize, 0);
}

TEST(WaveFormatTest, EveryFormatButTheCaptureFormatIsRefused) {
    struct Case {
        const char* what;
        void (*change)(WaveFormatEx&);
    };
    // Each case changes one thing and keeps the other fields consistent with it, so that one
    // difference alone is what gets refused.
    const Case cases[] = {
        {"not PCM", [](WaveFormatEx& f) { f.FormatTag = 3; }},
        {"8 bits",
         [](WaveFormatEx& f) {
             f.BitsPerSample = 8;
             f.BlockAlign = 1;
             f.AvgBytesPerSec = 22050;
         }},
        {"two channels",
         [](WaveFormatEx& f) {
             f.Channels = 2;
             f.BlockAlign = 4;
             f.AvgBytesPerSec = 88200;
         }},
        {"44100 Hz",
         [](WaveFormatEx& f) {
             f.SamplesPerSec = 44100;
             f.AvgBytesPerSec = 88200;
         }},
        {"wrong block align", [](WaveFormatEx& f) { f.BlockAlign = 4; }},
        {"wrong byte rate", [](WaveFormatEx& f) { f.AvgBytesPerSec = 22050; }},
        {"extra format data", [](WaveFormatEx& f) { f.ExtraSize = 2; }},
    };
    for (const Case& c : cases) {
        WaveFormatEx format = MakeCaptureFormat();
        c.change(format);
        FakeWaveInput input;
        // Starts as a non-empty value so the check below shows that a refused Open writes NoWaveIn
        // into it.
        HWaveIn handle = 77;
        EXPECT_EQ(input.Open(handle, format, nullptr), WaveResult::BadFormat) << c.what;
        EXPECT_EQ(handle, NoWaveIn) << c.what;
        EXPECT_EQ(input.OpenDeviceCount(), 0u) << c.what;
    }
}

TEST_F(WaveInDeviceTest, AFullBufferComesBackThroughAPostedNoticeWithItsBlock) {
    const auto block = Ramp(-500, 1024);
    // Exactly 1024 samples, so the one queued header fills completely.
    input.DeliverSound(block);

    EXPECT_TRUE(receiver.Notices.empty()) << "the notice is posted, not sent";
    HandlePostedNotices();

    ASSERT_EQ(receiver.Notices.size(), 1u);
    const ReceivedNotice& notice = receiver.Notices[0];
    EXPECT_EQ(notice.Handle, handle);
    EXPECT_EQ(notice.Header, &header);
    EXPECT_EQ(notice.BytesRecorded, BlockBytes);
    EXPECT_EQ(notice.Flags, WaveHeaderDone | WaveHeaderPrepared);
    EXPECT_EQ(notice.Sound, BytesOf(block));
    // The recorded calls are only the fixture's own, so the fake answered the delivery without any
    // call on the input.
    EXPECT_THAT(input.CallNames(), ElementsAre("Open", "PrepareHeader", "AddBuffer", "Start"));
    Stop();
}

TEST_F(WaveInDeviceTest, ABufferQueuedAgainAtOnceContinuesWhereTheLastBlockEnded) {
    // Trace: 1400 samples fill the block with 0..1023 and keep 376; the next 100 make 476 kept,
    // and these with the first 548 of the 1000 give exactly 1024..2047.
    const auto sound = Ramp(0, 3000);
    input.DeliverSound(std::span(sound).first(700));
    input.DeliverSound(std::span(sound).subspan(700, 700));  // fills the block, 376 samples to spare
    input.DeliverSound(std::span(sound).subspan(1400, 100));
    HandlePostedNotices();
    ASSERT_EQ(receiver.Notices.size(), 1u);
    EXPECT_EQ(receiver.Notices[0].Sound, BytesOf(Ramp(0, 1024)));

    input.AddBuffer(handle, &header);  // no time has passed: no gap
    input.DeliverSound(std::span(sound).subspan(1500, 1000));
    HandlePostedNotices();
    ASSERT_EQ(receiver.Notices.size(), 2u);
    EXPECT_EQ(receiver.Notices[1].Sound, BytesOf(Ramp(1024, 1024)));
    Stop();
}

TEST_F(WaveInDeviceTest, TheSoundOfTheTimeBeforeTheBufferIsQueuedAgainIsNotRecorded) {
    // Trace: 1624 samples fill 0..1023 and keep 600; 20 ms pass unqueued, so the next block skips
    // 441 of the kept 900 samples and starts at 1465, taking 459 held samples and 565 new ones.
    const auto sound = Ramp(0, 4000);
    input.DeliverSound(std::span(sound).first(1624));
    input.AdvanceClock(std::chrono::milliseconds(20));       // 441 samples at 22050 Hz
    input.ArriveSound(std::span(sound).subspan(1624, 300));  // still in the stream when queued
    input.AddBuffer(handle, &header);
    input.DeliverSound(std::span(sound).subspan(1924, 1000));
    HandlePostedNotices();
    ASSERT_EQ(receiver.Notices.size(), 2u);
    EXPECT_EQ(receiver.Notices[1].Sound, BytesOf(Ramp(1024 + 441, 1024)));
    Stop();
}

// The 60 pieces of 1102 samples match the 50 ms steps, about 1102.5 samples each; the block after
// the stall must start with the -9000 ramp, holding nothing from the stall.
TEST_F(WaveInDeviceTest, AfterALongStallTheNextBlockIsFreshSound) {
    input.DeliverSound(Ramp(0, 1024));
    for (int i = 0; i < 60; ++i) {  // three seconds without a queued buffer
        input.AdvanceClock(std::chrono::milliseconds(50));
        input.DeliverSound(Ramp(static_cast<std::int16_t>(i * 100), 1102));
    }
    input.AddBuffer(handle, &header);
    input.DeliverSound(Ramp(-9000, 1024));
    HandlePostedNotices();
    ASSERT_EQ(receiver.Notices.size(), 2u);
    EXPECT_EQ(receiver.Notices[1].Sound, BytesOf(Ramp(-9000, 1024)));
    Stop();
}

// Pieces that end inside a sample, with the buffer queued again after each
// block, sometimes quickly, sometimes after longer than the sound kept aside
// lasts. Returns each block and how many bytes had been delivered when it
// came back.
struct PieceRun {
    // The Sound of each notice, in the order the notices came.
    std::vector<std::vector<char>> blocks;
    // How many bytes had been delivered when the matching notice came, so two runs can be compared
    // for timing.
    std::vector<std::size_t> deliveredAt;
};

// The receiver's callback queues the buffer again from inside each notice: 150 ms later after the
// first, third and later odd blocks, 3 ms later after even ones. Pieces of odd byte counts end
// inside a sample, and the clock moves by each piece's length at 44100 bytes per second, e.g. 1001
// bytes take 22698 µs.
PieceRun DeliverOddSizedPieces(FakeWaveInput& input, WaveInReceiver& receiver, HWaveIn handle, WaveHdr& header) {
    const std::vector<char> bytes = BytesOf(Ramp(0, 30000));
    PieceRun run;
    std::size_t at = 0;
    // Captures run and at by reference, which is why it is cleared before they go out of scope.
    receiver.OnNotice = [&](const ReceivedNotice& notice) {
        run.blocks.push_back(notice.Sound);
        run.deliveredAt.push_back(at);
        input.AdvanceClock(std::chrono::milliseconds(run.blocks.size() % 2 == 0 ? 3 : 150));
        input.AddBuffer(handle, &header);
    };
    const std::size_t pieces[] = {3, 1, 1001, 5, 777, 999, 7, 1333, 2001};
    for (std::size_t i = 0; at < bytes.size(); ++i) {
        // The last piece is cut to the bytes left of the 60000.
        const std::size_t size = std::min(pieces[i % std::size(pieces)], bytes.size() - at);
        input.AdvanceClock(std::chrono::microseconds(size * 1'000'000 / 44100));
        input.DeliverBytes(std::span(bytes).subspan(at, size));
        at += size;
        // Runs the callback before the next piece, so a queue-again is seen by that piece.
        HandlePostedNotices();
    }
    // Otherwise the receiver would call a lambda holding references to this function's dead
    // locals.
    receiver.OnNotice = nullptr;
    return run;
}

// Every block is still whole samples in a row.
TEST_F(WaveInDeviceTest, OddSizedPiecesGiveBlocksOfConsecutiveSamples) {
    // At least four blocks, so queuing again after both short and long delays is covered.
    const PieceRun run = DeliverOddSizedPieces(input, receiver, handle, header);
    ASSERT_GE(run.blocks.size(), 4u);
    for (const std::vector<char>& block : run.blocks) {
        ASSERT_EQ(block.size(), BlockBytes);
        std::vector<std::int16_t> samples(BlockBytes / 2);
        std::memcpy(samples.data(), block.data(), BlockBytes);
        // A block is consecutive when it equals the ramp from its own first sample.
        EXPECT_EQ(samples, Ramp(samples[0], samples.size()));
    }
    Stop();
}

// The device tells its stream how much sound completes the next block; a
// stream that holds sound back until then must give the same blocks, each
// with the piece that completes it, never later.
TEST_F(WaveInDeviceTest, AStreamThatHoldsSoundBackUntilWantedGivesTheSameBlocksAsSoon) {
    // The same pieces go once to a stream that passes sound on at once and once to one that holds
    // it; both must give equal blocks at equal delivered byte counts.
    const PieceRun passedAtOnce = DeliverOddSizedPieces(input, receiver, handle, header);
    // The fixture's input must be stopped here; the fixture has no TearDown.
    Stop();

    FakeWaveInput holding;
    holding.HoldSoundUntilWanted(true);
    WaveInReceiver heldReceiver;
    HWaveIn heldHandle = NoWaveIn;
    std::vector<char> heldBuffer(BlockBytes);
    WaveHdr heldHeader{heldBuffer.data(), BlockBytes, 0, 0};
    ASSERT_EQ(holding.Open(heldHandle, MakeCaptureFormat(), &heldReceiver), WaveResult::NoError);
    holding.PrepareHeader(heldHandle, &heldHeader);
    holding.AddBuffer(heldHandle, &heldHeader);
    holding.Start(heldHandle);
    const PieceRun held = DeliverOddSizedPieces(holding, heldReceiver, heldHandle, heldHeader);

    EXPECT_EQ(held.deliveredAt, passedAtOnce.deliveredAt) << "bytes delivered when each block came back";
    EXPECT_TRUE(held.blocks == passedAtOnce.blocks) << "the blocks differ";
    holding.Reset(heldHandle);
    holding.UnprepareHeader(heldHandle, &heldHeader);
    holding.Close(heldHandle);
}

// 300 samples are 600 bytes, less than a block, yet Reset hands the header back with them as Done
// and still Prepared.
TEST_F(WaveInDeviceTest, ResetHandsTheQueuedBufferBackOnceWithWhatWasRecorded) {
    input.DeliverSound(Ramp(100, 300));
    EXPECT_EQ(input.Reset(handle), WaveResult::NoError);
    EXPECT_EQ(input.RunningStreamCount(), 0u);
    input.DeliverSound(Ramp(0, 2048));  // after the reset nothing is recorded
    HandlePostedNotices();

    ASSERT_EQ(receiver.Notices.size(), 1u);
    EXPECT_EQ(receiver.Notices[0].BytesRecorded, 600u);
    EXPECT_EQ(receiver.Notices[0].Flags, WaveHeaderDone | WaveHeaderPrepared);
    EXPECT_EQ(receiver.Notices[0].Sound, BytesOf(Ramp(100, 300)));

    // A second Reset with no queued header posts nothing, which the count of one notice after
    // HandlePostedNotices confirms.
    EXPECT_EQ(input.Reset(handle), WaveResult::NoError);  // nothing queued: no notice
    EXPECT_EQ(input.UnprepareHeader(handle, &header), WaveResult::NoError);
    // Unpreparing clears the Prepared flag and leaves only Done.
    EXPECT_EQ(header.Flags, WaveHeaderDone);
    EXPECT_EQ(input.Close(handle), WaveResult::NoError);
    HandlePostedNotices();
    EXPECT_EQ(receiver.Notices.size(), 1u);
    EXPECT_EQ(input.OpenDeviceCount(), 0u);
}

// The header is queued by SetUp; each misuse must be refused with its own result and leave the
// flags and the open device untouched.
TEST_F(WaveInDeviceTest, AQueuedHeaderCannotBeChangedUnpreparedOrClosedOn) {
    WaveHdr unprepared{buffer.data(), BlockBytes, 0, 0};
    WaveHdr empty{};
    EXPECT_EQ(input.PrepareHeader(handle, &header), WaveResult::StillQueued);
    EXPECT_EQ(input.AddBuffer(handle, &header), WaveResult::StillQueued);
    EXPECT_EQ(input.UnprepareHeader(handle, &header), WaveResult::StillQueued);
    EXPECT_EQ(input.Close(handle), WaveResult::StillQueued);
    EXPECT_EQ(input.AddBuffer(handle, &unprepared), WaveResult::Unprepared);
    EXPECT_EQ(input.PrepareHeader(handle, &empty), WaveResult::InvalidParam);
    EXPECT_EQ(input.AddBuffer(handle, nullptr), WaveResult::InvalidParam);
    EXPECT_EQ(header.Flags, WaveHeaderPrepared | WaveHeaderInQueue);
    EXPECT_EQ(input.OpenDeviceCount(), 1u);

    // One notice for one block shows the refused AddBuffer did not queue the header a second time.
    input.DeliverSound(Ramp(0, 1024));  // the queue still holds exactly the one header
    HandlePostedNotices();
    EXPECT_EQ(receiver.Notices.size(), 1u);
    Stop();
    EXPECT_EQ(input.OpenDeviceCount(), 0u);
}

// Trace: 1500 samples fill the first header with 1024 and put 476 samples, 952 bytes, in the
// second, which Reset then hands back.
TEST_F(WaveInDeviceTest, QueuedHeadersAreFilledInTurn) {
    std::vector<char> secondBuffer(BlockBytes);
    WaveHdr second{secondBuffer.data(), BlockBytes, 0, 0};
    input.PrepareHeader(handle, &second);
    input.AddBuffer(handle, &second);
    input.DeliverSound(Ramp(0, 1500));
    HandlePostedNotices();
    ASSERT_EQ(receiver.Notices.size(), 1u);
    EXPECT_EQ(receiver.Notices[0].Header, &header);
    EXPECT_EQ(second.BytesRecorded, 952u);
    input.Reset(handle);
    HandlePostedNotices();
    ASSERT_EQ(receiver.Notices.size(), 2u);
    EXPECT_EQ(receiver.Notices[1].Header, &second);
    EXPECT_EQ(receiver.Notices[1].Sound, BytesOf(Ramp(1024, 476)));
    input.Close(handle);
}

TEST_F(WaveInDeviceTest, SoundBeforeStartIsNotRecorded) {
    // Stop posts a notice for the queued header, which is delivered and cleared here so only
    // notices after the reopen are counted.
    Stop();
    HandlePostedNotices();
    receiver.Notices.clear();
    input.Open(handle, MakeCaptureFormat(), &receiver);
    input.PrepareHeader(handle, &header);
    input.AddBuffer(handle, &header);
    input.DeliverSound(Ramp(0, 1024));
    input.Start(handle);
    input.DeliverSound(Ramp(3000, 1024));
    HandlePostedNotices();
    ASSERT_EQ(receiver.Notices.size(), 1u);
    EXPECT_EQ(receiver.Notices[0].Sound, BytesOf(Ramp(3000, 1024)));
    Stop();
}

TEST(WaveInDeviceFailureTest, CallsOnAClosedOrNeverOpenedHandleFailHarmlessly) {
    FakeWaveInput input;
    WaveInReceiver receiver;
    std::vector<char> buffer(BlockBytes);
    WaveHdr header{buffer.data(), BlockBytes, 0, 0};

    // Opened and closed at once, so this handle value is one the fake has handed out before.
    HWaveIn closed = NoWaveIn;
    input.Open(closed, MakeCaptureFormat(), &receiver);
    input.Close(closed);
    HWaveIn reopened = NoWaveIn;
    input.Open(reopened, MakeCaptureFormat(), &receiver);
    EXPECT_NE(reopened, closed) << "a closed handle is never given out again";

    // Both a never-opened and a closed handle must be refused by every call, without touching the
    // header.
    for (const HWaveIn handle : {NoWaveIn, closed}) {
        EXPECT_EQ(input.PrepareHeader(handle, &header), WaveResult::InvalidHandle);
        EXPECT_EQ(input.AddBuffer(handle, &header), WaveResult::InvalidHandle);
        EXPECT_EQ(input.Start(handle), WaveResult::InvalidHandle);
        EXPECT_EQ(input.Reset(handle), WaveResult::InvalidHandle);
        EXPECT_EQ(input.UnprepareHeader(handle, &header), WaveResult::InvalidHandle);
        EXPECT_EQ(input.Close(handle), WaveResult::InvalidHandle);
    }
    // No PrepareHeader succeeded, so the flags stay 0.
    EXPECT_EQ(header.Flags, 0u);
    // Only the reopened device is still open.
    EXPECT_EQ(input.OpenDeviceCount(), 1u);
    HandlePostedNotices();
    EXPECT_TRUE(receiver.Notices.empty());
}

TEST(WaveInDeviceFailureTest, AFailedOpenLeavesNoDeviceAndTheStopIsHarmless) {
    for (const WaveResult failure : {WaveResult::NoDevice, WaveResult::BadFormat}) {
        FakeWaveInput input;
        WaveInReceiver receiver;
        std::vector<char> buffer(BlockBytes);
        WaveHdr header{buffer.data(), BlockBytes, 0, 0};
        // Open will fail with the given result, after which every further call gets NoWaveIn.
        input.SetOpenFailure(failure);

        HWaveIn handle = NoWaveIn;
        EXPECT_EQ(input.Open(handle, MakeCaptureFormat(), &receiver), failure);
        EXPECT_EQ(handle, NoWaveIn);
        input.PrepareHeader(handle, &header);
        input.AddBuffer(handle, &header);
        input.Start(handle);
        input.DeliverSound(Ramp(0, 4096));
        EXPECT_EQ(input.Reset(handle), WaveResult::InvalidHandle);
        EXPECT_EQ(input.UnprepareHeader(handle, &header), WaveResult::InvalidHandle);
        EXPECT_EQ(input.Close(handle), WaveResult::InvalidHandle);
        HandlePostedNotices();
        EXPECT_TRUE(receiver.Notices.empty());
        EXPECT_EQ(input.OpenDeviceCount(), 0u);
        // Open plus the six calls after it; DeliverSound does not count as a call.
        ASSERT_EQ(input.Calls().size(), 7u);
        EXPECT_EQ(input.Calls()[0].Result, failure);
    }
}

// Counts the notices that reach any object of the application.
class NoticeCounter final : public QObject {
public:
    // A filter on the application object sees events sent to every object, so it counts notices
    // whatever receiver they target; the destructor removes it again.
    NoticeCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~NoticeCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int Count = 0;

protected:
    // Only counts; returning the base result lets every event go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (WaveInDataEvent::From(event) != nullptr) ++Count;
        return QObject::eventFilter(watched, event);
    }
};

TEST(WaveInDeviceFailureTest, NoticesForADestroyedReceiverAreNotDelivered) {
    FakeWaveInput input;
    auto receiver = std::make_unique<WaveInReceiver>();
    std::vector<char> buffer(BlockBytes);
    WaveHdr header{buffer.data(), BlockBytes, 0, 0};
    HWaveIn handle = NoWaveIn;
    input.Open(handle, MakeCaptureFormat(), receiver.get());
    input.PrepareHeader(handle, &header);
    input.AddBuffer(handle, &header);
    input.Start(handle);
    NoticeCounter counter;

    // Posted while the receiver still exists; destroying it drops the posted event, so the counter
    // stays at 0.
    input.DeliverSound(Ramp(0, 1024));  // posted before the receiver goes
    // The header is marked Done whether or not its notice is ever delivered.
    EXPECT_NE(header.Flags & WaveHeaderDone, 0u);
    receiver.reset();
    HandlePostedNotices();
    EXPECT_EQ(counter.Count, 0);

    input.AddBuffer(handle, &header);
    input.DeliverSound(Ramp(0, 1024));  // handed back with no receiver to post to
    EXPECT_NE(header.Flags & WaveHeaderDone, 0u);
    HandlePostedNotices();
    EXPECT_EQ(counter.Count, 0);
    input.Reset(handle);
    input.Close(handle);
}

}  // namespace
}  // namespace tessarine
