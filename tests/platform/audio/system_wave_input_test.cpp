// The wave input on a real PulseAudio server: a 1 kHz tone played into the
// server's sink comes back as blocks of 1024 consecutive samples.
#include "platform/audio/system_wave_input.h"
#include "fft/real_fft.h"
#include "platform/audio/pulse_test_server.h"
#include "platform/audio/wave_in_receiver.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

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

std::vector<std::int16_t> SamplesOf(const ReceivedNotice& notice) {
    std::vector<std::int16_t> samples(notice.Sound.size() / 2);
    std::memcpy(samples.data(), notice.Sound.data(), samples.size() * 2);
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

bool Loud(const std::vector<std::int16_t>& block) {
    return std::any_of(block.begin(), block.end(), [](std::int16_t s) { return std::abs(s) > ToneAmplitude / 2; });
}

TEST(SystemWaveInputTest, AToneOfOneKilohertzComesBackInBlocksOfConsecutiveSamples) {
    PulseTestServer server;
    const auto tone = Tone(60);
    const auto player = server.Play(tone);

    const auto input = MakeSystemWaveInput();
    WaveInReceiver receiver;
    std::vector<char> buffer(BlockBytes);
    WaveHdr header{buffer.data(), BlockBytes, 0, 0};
    HWaveIn handle = NoWaveIn;
    ASSERT_EQ(input->Open(handle, MakeCaptureFormat(), &receiver), WaveResult::NoError) << server.Log().toStdString();
    ASSERT_NE(handle, NoWaveIn);

    // Queue the buffer again after each block, as the capture does, until
    // enough blocks of the tone have come (the tone starts in the first of them).
    std::size_t firstLoud = 0;
    bool stopped = false;
    receiver.OnNotice = [&](const ReceivedNotice& notice) {
        if (stopped) {
            return;
        }
        if (firstLoud == 0 && Loud(SamplesOf(notice))) {
            firstLoud = receiver.Notices.size();
        }
        input->AddBuffer(notice.Handle, notice.Header);
    };
    input->PrepareHeader(handle, &header);
    input->AddBuffer(handle, &header);
    input->Start(handle);

    RunEventLoopUntil([&] { return firstLoud > 0 && receiver.Notices.size() >= firstLoud + BlocksToCheck; },
                      std::chrono::seconds(20));
    stopped = true;
    const std::size_t blocks = receiver.Notices.size();
    EXPECT_EQ(input->Reset(handle), WaveResult::NoError);
    RunEventLoopFor(std::chrono::milliseconds(300));
    EXPECT_EQ(input->UnprepareHeader(handle, &header), WaveResult::NoError);
    EXPECT_EQ(input->Close(handle), WaveResult::NoError);

    ASSERT_GT(firstLoud, 0u) << "no tone within 20 s; server log:\n" << server.Log().toStdString();
    ASSERT_GE(blocks, firstLoud + BlocksToCheck);
    for (std::size_t i = 0; i < blocks; ++i) {
        EXPECT_EQ(receiver.Notices[i].BytesRecorded, BlockBytes) << "block " << i;
        EXPECT_EQ(receiver.Notices[i].Flags, WaveHeaderDone | WaveHeaderPrepared) << "block " << i;
    }
    std::vector<int> gaps;
    for (std::size_t i = firstLoud; i < firstLoud + BlocksToCheck; ++i) {
        const auto samples = SamplesOf(receiver.Notices[i]);
        EXPECT_NEAR(PeakBin(samples), 46, 1) << "block " << i;
        EXPECT_LT(LargestRecurrenceError(samples), 8.0) << "block " << i;
        if (i > firstLoud) {
            gaps.push_back(MissingSamples(SamplesOf(receiver.Notices[i - 1]), samples));
            EXPECT_GE(gaps.back(), 0) << "block " << i << " does not continue the tone";
        }
    }
    // The buffer was queued again at once, so the gaps are short: a
    // millisecond or so, now and then more on a busy machine.
    std::sort(gaps.begin(), gaps.end());
    EXPECT_LE(gaps[gaps.size() / 2], 44) << "median gap between blocks, in samples";

    // The stop handed the queued buffer back with exactly one more notice.
    ASSERT_EQ(receiver.Notices.size(), blocks + 1);
    EXPECT_LE(receiver.Notices.back().BytesRecorded, BlockBytes);
    EXPECT_EQ(receiver.Notices.back().Flags, WaveHeaderDone | WaveHeaderPrepared);
}

}  // namespace
}  // namespace tessarine
