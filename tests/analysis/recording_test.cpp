// A block read from a real recording: sox synthesises a chord into a 22050 Hz
// 16-bit mono WAV file, and one block of it goes through both stages with the
// window's design settings.
#include "analysis/channel_stage.h"
#include "analysis/spectrum_stage.h"

#include "analysis/recording_sinks.h"
#include "support/design_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace tessarine {
namespace {

namespace fs = std::filesystem;

std::uint32_t ReadLe32(const char* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint16_t ReadLe16(const char* p) {
    std::uint16_t v = 0;
    std::memcpy(&v, p, 2);
    return v;
}

// The samples of a PCM WAV file in the capture format; fails the test otherwise.
std::vector<std::int16_t> ReadCaptureFormatWav(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples;
    EXPECT_GE(bytes.size(), 12u);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        ADD_FAILURE() << "not a WAV file";
        return samples;
    }
    bool formatChecked = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = ReadLe32(bytes.data() + at + 4);
        const char* body = bytes.data() + at + 8;
        if (at + 8 + size > bytes.size()) {
            break;
        }
        if (id == "fmt ") {
            EXPECT_EQ(ReadLe16(body), 1);           // PCM
            EXPECT_EQ(ReadLe16(body + 2), 1);       // one channel
            EXPECT_EQ(ReadLe32(body + 4), 22050u);  // samples per second
            EXPECT_EQ(ReadLe16(body + 14), 16);     // bits per sample
            formatChecked = true;
        } else if (id == "data") {
            samples.resize(size / 2);
            std::memcpy(samples.data(), body, samples.size() * 2);
        }
        at += 8 + size + (size & 1);
    }
    EXPECT_TRUE(formatChecked);
    return samples;
}

class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessarine-recording-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Runs sox with the given synth effect into a capture-format WAV file and reads it back.
    std::vector<std::int16_t> Synthesise(const std::string& effects) {
        const fs::path wav = dir_ / "chord.wav";
        const std::string command =
            "sox -R -D -n -r 22050 -b 16 -c 1 -e signed-integer '" + wav.string() + "' " + effects + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadCaptureFormatWav(wav);
    }

    fs::path dir_;
};

// Magnitude of bin m by the plain sum, at extended precision.
long double ReferenceMagnitude(const std::int16_t* block, int m) {
    long double re = 0, im = 0;
    for (int k = 0; k < BlockLength; ++k) {
        const long double angle = 2 * std::numbers::pi_v<long double> * m * k / BlockLength;
        re += block[k] * std::cos(angle);
        im -= block[k] * std::sin(angle);
    }
    return std::sqrt(re * re + im * im);
}

TEST_F(RecordingTest, ChordOfThreeTonesLightsTheirChannels) {
    // 100 Hz in the red band, 1 kHz in the green band, 5 kHz in the blue band, a third of full scale each.
    const auto samples = Synthesise("synth 1 sine 100 sine 1000 sine 5000 remix -");
    ASSERT_GE(samples.size(), 5u * BlockLength);
    const std::int16_t* block = samples.data() + 4 * BlockLength;

    SharedState state = testing::DesignState();
    TRealFFT fft(BlockLength);
    AnalysisSwitches switches;
    testing::RecordingChart chart;
    testing::RecordingIndicators indicators;
    RunSpectrumStage(state, fft, block, switches, chart);

    // The spectrum against the plain sum, noise cut included: the transform's
    // rounding stays far below anything the bands or the chart could show.
    std::array<double, LastBin + 1> reference{};
    for (int i = 0; i <= LastBin; ++i) {
        const auto bin = static_cast<std::size_t>(i);
        reference[bin] = static_cast<double>(ReferenceMagnitude(block, i) * 200 / 1e6L);
        const bool inBand = (i >= 2 && i <= 14) || (i >= 18 && i <= 70) || (i >= 72 && i <= 479);
        if (inBand && std::fabs(reference[bin] - 100) < 1e-3) {
            continue;  // too close to the threshold to say which side the transform lands on
        }
        const double expected = inBand && reference[bin] < 100 ? 0.0 : reference[bin];
        EXPECT_NEAR(state.Spectrum[bin], expected, 1e-3) << "bin " << i;
        EXPECT_EQ(state.SpectrumShown[bin], state.Spectrum[bin]) << "first block after emptying";
    }
    ASSERT_EQ(chart.PointsOf(BarSeriesIndex).size(), 513u);

    // Each band's maximum of the cut reference, times the gain.
    const auto referenceLevel = [&](int first, int last, double gain) {
        double maximum = 0;
        for (int i = first; i <= last; ++i) {
            const double v = reference[static_cast<std::size_t>(i)];
            maximum = std::max(maximum, v < 100 ? 0.0 : v);
        }
        return maximum * gain / 100;
    };
    RunChannelStage(state, switches, indicators);
    EXPECT_NEAR(state.LevelR, referenceLevel(2, 6, 10), 1e-3);
    EXPECT_NEAR(state.LevelY, referenceLevel(7, 14, 20), 1e-3);
    EXPECT_NEAR(state.LevelG, referenceLevel(18, 70, 30), 1e-3);
    EXPECT_NEAR(state.LevelB, referenceLevel(72, 479, 40), 1e-3);

    // The tones light red, green and blue; the blue band's level goes past the
    // clamp and flags overload. Yellow glows faintly: the block is not
    // windowed, so the 100 Hz tone leaks above the noise threshold in bin 7.
    EXPECT_GT(state.OutR, 50);
    EXPECT_LT(state.OutR, 230);
    EXPECT_GT(state.OutG, 150);
    EXPECT_EQ(state.OutB, 255);
    EXPECT_GT(state.OutY, 0);
    EXPECT_LT(state.OutY, 0.5 * state.OutR);
    EXPECT_GT(state.Spectrum[7], 100);
    EXPECT_EQ(indicators.panels[0], clLime);
    EXPECT_EQ(indicators.panels[1], clLime);
    EXPECT_EQ(indicators.panels[3], clRed);
    EXPECT_EQ(indicators.bars[3], 255);
}

TEST_F(RecordingTest, QuietChordStaysBelowTheNoiseThreshold) {
    // -40 dB: each tone's peak bin is about 9, far below the threshold of 100.
    const auto samples = Synthesise("synth 1 sine 100 sine 1000 sine 5000 remix - gain -40");
    ASSERT_GE(samples.size(), 2u * BlockLength);
    SharedState state = testing::DesignState();
    TRealFFT fft(BlockLength);
    AnalysisSwitches switches;
    switches.JitterOn = true;
    testing::RecordingChart chart;
    testing::RecordingIndicators indicators;
    RunSpectrumStage(state, fft, samples.data() + BlockLength, switches, chart);
    RunChannelStage(state, switches, indicators);
    EXPECT_EQ(indicators.bars, (std::array<std::int64_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(state.OutR + state.OutY + state.OutG + state.OutB, 0.0);
    for (int i = 2; i <= 479; ++i) {
        const bool inBand = i <= 14 || (i >= 18 && i <= 70) || i >= 72;
        if (inBand) {
            ASSERT_EQ(state.Spectrum[static_cast<std::size_t>(i)], 0.0) << i;
        }
    }
}

}  // namespace
}  // namespace tessarine
