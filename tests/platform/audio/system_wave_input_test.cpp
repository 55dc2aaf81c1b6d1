// The wave input on a real PulseAudio server: a 1 kHz tone played into the
// server's sink comes back as blocks of 1024 consecutive samples, and keeps
// coming back, with no call on the input, after the server went away or hung;
// meanwhile silence stands in, and one line tells why.
#include "platform/audio/system_wave_input.h"
#include "fft/real_fft.h"
#include "platform/audio/pulse_sound_stream.h"
#include "platform/audio/pulse_test_server.h"
#include "platform/audio/running_capture.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

namespace tessarine {
namespace {

constexpr std::uint32_t BlockBytes = 2048;
constexpr double ToneHz = 1000.0;
constexpr double ToneAmplitude = 12000.0;
constexpr std::size_t BlocksToCheck = 12;

std::vector<std::int16_t> Tone(double seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t k = 0; k < samples.size(); ++k) {
        samples[k] = static_cast<std::int16_t>(
            std::lround(ToneAmplitude * std::sin(2 * std::numbers::pi * ToneHz * static_cast<double>(k) / 22050)));
    }
    return samples;
}

int PeakBin(const std::vector<std::int16_t>& block) {
    TRealFFT fft(1024);
    std::vector<float> in(block.begin(), block.end());
    std::vector<float> out(1024);
    fft.Transform(out.data(), in.data());
    int peak = 0;
    double peakMagnitude = -1;
    for (int i = 0; i <= 512; ++i) {
        const double re = out[i];
        const double im = (i >= 1 && i <= 511) ? out[512 + i] : 0.0;
        const double magnitude = std::sqrt(re * re + im * im);
        if (magnitude > peakMagnitude) {
            peakMagnitude = magnitude;
            peak = i;
        }
    }
    return peak;
}

// A sampled sine obeys x[k+1] = 2 cos(w) x[k] - x[k-1]; a sample lost or
// repeated inside the block breaks that by far more than the rounding.
double LargestRecurrenceError(const std::vector<std::int16_t>& block) {
    const double twoCos = 2 * std::cos(2 * std::numbers::pi * ToneHz / 22050);
    double largest = 0;
    for (std::size_t k = 1; k + 1 < block.size(); ++k) {
        largest = std::max(largest, std::abs(block[k + 1] - (twoCos * block[k] - block[k - 1])));
    }
    return largest;
}

// The samples missing between two blocks of the tone: the recurrence run on
// from the end of the first block meets the start of the second. The tone
// repeats itself exactly only after 441 samples; -1 when nothing fits.
int MissingSamples(const std::vector<std::int16_t>& before, const std::vector<std::int16_t>& after) {
    const double twoCos = 2 * std::cos(2 * std::numbers::pi * ToneHz / 22050);
    double previous = before[before.size() - 2];
    double current = before.back();
    for (int missing = 0; missing < 441; ++missing) {
        const double next = twoCos * current - previous;
        const double afterNext = twoCos * next - current;
        if (std::abs(next - after[0]) < 8 && std::abs(afterNext - after[1]) < 8) {
            return missing;
        }
        previous = current;
        current = next;
    }
    return -1;
}

// The tone's blocks, once it is heard again.
bool ToneBlock(const ReceivedNotice& block) { return RunningCapture::Loud(block, static_cast<int>(ToneAmplitude / 2)); }

using std::chrono::milliseconds;
constexpr double BlockMs = 1024 * 1000.0 / 22050;

// How long a call on the input took.
template <typename Call>
milliseconds Timed(Call call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
}

TEST(SystemWaveInputTest, AToneOfOneKilohertzComesBackInBlocksOfConsecutiveSamples) {
    PulseTestServer server;
    const auto player = server.Play(Tone(60));
    const auto input = MakeSystemWaveInput();
    RunningCapture capture(*input);
    ASSERT_TRUE(capture.Opened());

    // The tone starts in the first block it is heard in.
    ASSERT_TRUE(capture.WaitForBlock(ToneBlock, std::chrono::seconds(20))) << "no tone within 20 s; server log:\n"
                                                                           << server.Log().toStdString();
    const std::size_t firstLoud = capture.Blocks().size();
    RunEventLoopUntil([&] { return capture.Blocks().size() >= firstLoud + BlocksToCheck; }, std::chrono::seconds(10));
    const std::vector<ReceivedNotice> blocks = capture.Blocks();
    capture.Stop();
    RunEventLoopFor(milliseconds(300));

    ASSERT_GE(blocks.size(), firstLoud + BlocksToCheck);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].BytesRecorded, RunningCapture::BlockBytes) << "block " << i;
        EXPECT_EQ(blocks[i].Flags, WaveHeaderDone | WaveHeaderPrepared) << "block " << i;
    }
    std::vector<int> gaps;
    for (std::size_t i = firstLoud; i < firstLoud + BlocksToCheck; ++i) {
        const auto samples = RunningCapture::Samples(blocks[i]);
        EXPECT_NEAR(PeakBin(samples), 46, 1) << "block " << i;
        EXPECT_LT(LargestRecurrenceError(samples), 8.0) << "block " << i;
        if (i > firstLoud) {
            gaps.push_back(MissingSamples(RunningCapture::Samples(blocks[i - 1]), samples));
            EXPECT_GE(gaps.back(), 0) << "block " << i << " does not continue the tone";
        }
    }
    // The buffer was queued again at once, so the gaps are short: a
    // millisecond or so, now and then more on a busy machine.
    std::sort(gaps.begin(), gaps.end());
    EXPECT_LE(gaps[gaps.size() / 2], 44) << "median gap between blocks, in samples";

    // The stop handed the queued buffer back with exactly one more notice.
    ASSERT_EQ(capture.Blocks().size(), blocks.size() + 1);
    EXPECT_LE(capture.Blocks().back().BytesRecorded, RunningCapture::BlockBytes);
    EXPECT_EQ(capture.Blocks().back().Flags & (WaveHeaderDone | WaveHeaderInQueue), WaveHeaderDone);
}

// Longer than any single retry could bridge: the input must keep trying.
constexpr milliseconds Outage{5000};

TEST(SystemWaveInputTest, WhileTheServerIsGoneSilenceComesInRealTimeAndTheToneReturnsWithIt) {
    PulseTestServer server;
    auto player = server.Play(Tone(60));
    const auto input = MakeSystemWaveInput();
    RunningCapture capture(*input);
    ASSERT_TRUE(capture.WaitForBlock(ToneBlock, std::chrono::seconds(10))) << server.Log().toStdString();

    server.Kill();
    player.reset();
    // Silence stands in once nothing has come for a short while, a block at a
    // time as the sound would have filled them, never faster.
    ASSERT_TRUE(capture.WaitForBlock(RunningCapture::Silent, milliseconds(2000)));
    const std::size_t silentFrom = capture.Blocks().size();
    RunEventLoopFor(Outage);
    const auto silentBlocks = static_cast<double>(capture.Blocks().size() - silentFrom);
    std::printf("%.0f silent blocks in %lld ms (%.1f fit)\n", silentBlocks, static_cast<long long>(Outage.count()),
                Outage.count() / BlockMs);
    EXPECT_LE(silentBlocks, Outage.count() / BlockMs + 2);
    EXPECT_GE(silentBlocks, Outage.count() / BlockMs / 2);
    EXPECT_TRUE(std::all_of(capture.Blocks().begin() + static_cast<long>(silentFrom), capture.Blocks().end(),
                            RunningCapture::Silent));

    server.Revive();
    player = server.Play(Tone(60));
    EXPECT_TRUE(capture.WaitForBlock(ToneBlock, milliseconds(3000))) << "the tone did not come back";
}

TEST(SystemWaveInputTest, AHungServerHoldsNoCallUp) {
    PulseTestServer server;
    const auto player = server.Play(Tone(60));
    const auto input = MakeSystemWaveInput();
    auto capture = std::make_unique<RunningCapture>(*input);
    ASSERT_TRUE(capture->WaitForBlock(ToneBlock, std::chrono::seconds(10))) << server.Log().toStdString();

    server.Freeze();
    // Far less than the time the server stays hung.
    EXPECT_LT(Timed([&] { capture.reset(); }), milliseconds(1000)) << "the stop waited for the server";
    EXPECT_LT(Timed([&] { capture = std::make_unique<RunningCapture>(*input); }), milliseconds(1000))
        << "the start waited for the server";
    EXPECT_TRUE(capture->Opened());
    // A start the server never answers is waited out, then silence stands in.
    EXPECT_TRUE(capture->WaitForBlock(RunningCapture::Silent, PulseSoundStream::StartLimit + milliseconds(3000)));
    RunEventLoopFor(milliseconds(2000));

    server.Thaw();
    EXPECT_TRUE(capture->WaitForBlock(ToneBlock, milliseconds(3000))) << "the tone did not come back";
}

std::size_t Lines(const std::string& told, const std::string& line) {
    std::size_t count = 0;
    for (std::size_t at = told.find(line); at != std::string::npos; at = told.find(line, at + 1)) {
        ++count;
    }
    return count;
}

const std::string Stopped = "Tessarine: no sound from the sound input (";
const std::string Back = "Tessarine: the sound input is back";

TEST(SystemWaveInputTest, AHungServerThatGoesOnAddsNoBlocksToTheTimeAndIsToldOnce) {
    PulseTestServer server;
    const auto player = server.Play(Tone(60));
    const auto input = MakeSystemWaveInput();
    RunningCapture capture(*input);
    ASSERT_TRUE(capture.WaitForBlock(ToneBlock, std::chrono::seconds(10))) << server.Log().toStdString();

    testing::internal::CaptureStderr();
    const std::size_t from = capture.Blocks().size();
    const auto start = std::chrono::steady_clock::now();
    server.Freeze();
    RunEventLoopFor(milliseconds(3000));
    server.Thaw();
    EXPECT_TRUE(capture.WaitForBlock(ToneBlock, milliseconds(5000))) << "the tone did not come back";
    RunEventLoopFor(milliseconds(1000));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::string told = testing::internal::GetCapturedStderr();

    // Sound the server sends late, for time that silence already stood in
    // for, is dropped: the blocks hold no more than the time.
    const auto blocks = static_cast<double>(capture.Blocks().size() - from);
    std::printf("%.0f blocks in %.0f ms (%.0f fit)\n", blocks, ms, ms / BlockMs);
    EXPECT_LE(blocks, ms / BlockMs + 2);
    EXPECT_TRUE(std::any_of(capture.Blocks().begin() + static_cast<long>(from), capture.Blocks().end(),
                            RunningCapture::Silent));
    EXPECT_EQ(Lines(told, Stopped + "the sound server does not answer)"), 1U) << told;
    EXPECT_EQ(Lines(told, Back), 1U) << told;
}

TEST(SystemWaveInputTest, AnOutageIsToldOnceWithItsReasonThoughTheInputIsStartedAgain) {
    PulseTestServer server;
    auto player = server.Play(Tone(60));
    const auto input = MakeSystemWaveInput();
    auto capture = std::make_unique<RunningCapture>(*input);
    ASSERT_TRUE(capture->WaitForBlock(ToneBlock, std::chrono::seconds(10))) << server.Log().toStdString();

    testing::internal::CaptureStderr();
    server.Kill();
    player.reset();
    RunEventLoopFor(PulseSoundStream::NoticeAfter + milliseconds(1000));
    capture.reset();
    capture = std::make_unique<RunningCapture>(*input);
    RunEventLoopFor(PulseSoundStream::NoticeAfter + milliseconds(1000));
    server.Revive();
    player = server.Play(Tone(60));
    EXPECT_TRUE(capture->WaitForBlock(ToneBlock, milliseconds(5000))) << "the tone did not come back";
    const std::string told = testing::internal::GetCapturedStderr();

    EXPECT_EQ(Lines(told, Stopped), 1U) << told;
    EXPECT_EQ(Lines(told, Stopped + "no sound server is running: "), 1U) << told;
    EXPECT_EQ(Lines(told, Back), 1U) << told;
}

TEST(SystemWaveInputTest, AServerWithNoSourceGivesSilenceAndSaysSo) {
    PulseTestServer server;
    server.RemoveSources();
    const auto input = MakeSystemWaveInput();
    testing::internal::CaptureStderr();
    RunningCapture capture(*input);
    // The silence comes at once: the server has answered that nothing is there.
    EXPECT_TRUE(capture.WaitForBlock(RunningCapture::Silent, PulseSoundStream::QuietLimit + milliseconds(2000)));
    RunEventLoopFor(PulseSoundStream::NoticeAfter);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(told, Stopped + "there is no sound source: "), 1U) << told;
}

}  // namespace
}  // namespace tessarine
