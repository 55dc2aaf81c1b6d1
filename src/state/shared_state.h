#pragma once

#include <array>
#include <cstdint>

namespace tessarine {

// Samples of one capture block, and the length of the transform.
inline constexpr int BlockLength = 1024;
// Width of one transform bin in Hz: 22050 / 1024.
inline constexpr float BinWidth = 21.533203125f;
// Bins 0..LastBin of the spectrum are used.
inline constexpr int LastBin = BlockLength / 2;

// Work modes as the lamp knows them.
enum WorkModeValue : std::int32_t {
    ModeOff = 0,
    ModeAuto = 1,
    ModeManual = 2,
    ModeCmu = 3,
    ModeTime = 4,
};

// The variables of the main window's module that every subsystem shares.
// Each member keeps the exact width the lamp, the analysis and the settings
// files rely on; everything is zero until the window's snapshot fills it.
// Only the GUI thread reads or writes it.
struct SharedState {
    // Analysis settings.
    double NoiseR = 0, NoiseY = 0, NoiseG = 0, NoiseB = 0;
    double FreqMinR = 0, FreqMaxR = 0, FreqMinY = 0, FreqMaxY = 0;
    double FreqMinG = 0, FreqMaxG = 0, FreqMinB = 0, FreqMaxB = 0;
    std::int32_t BinMinR = 0, BinMaxR = 0, BinMinY = 0, BinMaxY = 0;
    std::int32_t BinMinG = 0, BinMaxG = 0, BinMinB = 0, BinMaxB = 0;
    float GainR = 0, GainY = 0, GainG = 0, GainB = 0;
    float Brightness = 0;
    float DecayDelay = 0;
    float Jitter = 0;
    std::int32_t OverloadLevel = 0;
    std::int32_t AxisXMin = 0, AxisXMax = 0, AxisYMin = 0, AxisYMax = 0;

    // Work mode and lamp settings; they travel to the lamp in every report.
    std::int32_t WorkMode = 0;
    std::int32_t RandomNumber = 0;
    std::int32_t BackR = 0, BackY = 0, BackG = 0, BackB = 0;
    std::uint16_t BackDelay = 0;
    std::int32_t LampR = 0, LampY = 0, LampG = 0, LampB = 0;
    std::int32_t TimeStep = 0;
    std::uint16_t DelayMax = 0, DelayMin = 0;

    // Results and working storage of the block analysis.
    std::array<double, BlockLength> Spectrum{};
    std::array<double, BlockLength> SpectrumShown{};
    double LevelR = 0, LevelY = 0, LevelG = 0, LevelB = 0;
    double OutR = 0, OutY = 0, OutG = 0, OutB = 0;
    double BinRe = 0, BinIm = 0;

    // Input and output of the transform, one block each.
    std::array<float, BlockLength> FFTIn{};
    std::array<float, BlockLength> FFTOut{};

    // 1 while capture is wanted.
    std::uint8_t CaptureOn = 0;
};

// The four light channels, always in this order.
enum class Channel { R, Y, G, B };
inline constexpr std::array<Channel, 4> AllChannels{Channel::R, Channel::Y, Channel::G, Channel::B};

// The per-channel members of the shared state, for code that walks the channels in order.
struct ChannelFields {
    double SharedState::*Noise;
    double SharedState::*FreqMin;
    double SharedState::*FreqMax;
    std::int32_t SharedState::*BinMin;
    std::int32_t SharedState::*BinMax;
    float SharedState::*Gain;
    double SharedState::*Level;
    double SharedState::*Out;
    std::int32_t SharedState::*Back;
    std::int32_t SharedState::*Lamp;
};

const ChannelFields& FieldsOf(Channel channel);

}  // namespace tessarine
