#include "window/sound_onset_watch.h"

#include <pulse/simple.h>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace tessarine {
namespace {

constexpr int kRate = 22050;
constexpr int kPieceFrames = 64;
// A sample this loud starts a sound when the kPauseFrames before it were all
// quieter.
constexpr int kLoud = 300;
constexpr int kPauseFrames = kRate / 5;

}  // namespace

SoundOnsetWatch::SoundOnsetWatch() : thread_([this] { Listen(); }) {}

SoundOnsetWatch::~SoundOnsetWatch() {
    // A read ends within one short piece while the server runs, and at once
    // with an error when it has gone.
    stopping_ = true;
    thread_.join();
}

std::vector<std::chrono::steady_clock::time_point> SoundOnsetWatch::Onsets() const {
    std::lock_guard lock(mutex_);
    return onsets_;
}

void SoundOnsetWatch::Listen() {
    const pa_sample_spec format{PA_SAMPLE_S16NE, kRate, 1};
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.fragsize = kPieceFrames * sizeof(std::int16_t);
    pa_simple* input = pa_simple_new(nullptr, "Tessarine onset watch", PA_STREAM_RECORD, nullptr, "onsets", &format,
                                     nullptr, &buffer, nullptr);
    if (input == nullptr) return;
    std::array<std::int16_t, kPieceFrames> piece{};
    int quietFrames = 0;
    while (!stopping_ && pa_simple_read(input, piece.data(), sizeof piece, nullptr) == 0) {
        const auto now = std::chrono::steady_clock::now();
        for (int k = 0; k < kPieceFrames; ++k) {
            const int level = std::abs(static_cast<int>(piece[k]));
            if (level >= kLoud && quietFrames >= kPauseFrames) {
                // The sample arrived with the rest of this piece; the later ones
                // were recorded after it.
                const auto after = std::chrono::microseconds((kPieceFrames - 1 - k) * 1000000 / kRate);
                std::lock_guard lock(mutex_);
                onsets_.push_back(now - after);
            }
            quietFrames = level < kLoud ? quietFrames + 1 : 0;
        }
    }
    pa_simple_free(input);
}

}  // namespace tessarine
