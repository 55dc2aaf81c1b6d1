#pragma once

#include "platform/audio/wave_in_receiver.h"
#include "platform/audio/wave_input.h"
#include "support/event_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tessarine {

// An input recorded the way the sound capture records it: one buffer of one
// block, queued again as soon as it comes back. Opened by the constructor
// (Opened() says whether that worked), reset and closed by Stop or the
// destructor.
class RunningCapture {
public:
    static constexpr std::uint32_t BlockBytes = 2048;

    explicit RunningCapture(WaveInput& input) : input_(input), buffer_(BlockBytes) {
        header_ = WaveHdr{buffer_.data(), BlockBytes, 0, 0};
        opened_ = input_.Open(handle_, MakeCaptureFormat(), &receiver_) == WaveResult::NoError;
        receiver_.OnNotice = [this](const ReceivedNotice& notice) {
            if (!stopped_) input_.AddBuffer(notice.Handle, notice.Header);
        };
        input_.PrepareHeader(handle_, &header_);
        input_.AddBuffer(handle_, &header_);
        input_.Start(handle_);
    }
    ~RunningCapture() { Stop(); }
    RunningCapture(const RunningCapture&) = delete;
    RunningCapture& operator=(const RunningCapture&) = delete;

    void Stop() {
        if (stopped_) return;
        stopped_ = true;
        input_.Reset(handle_);
        input_.UnprepareHeader(handle_, &header_);
        input_.Close(handle_);
    }

    bool Opened() const { return opened_; }
    const std::vector<ReceivedNotice>& Blocks() const { return receiver_.Notices; }

    // Runs the event loop until a block that came from now on passes the
    // test; false when none did within the timeout.
    template <typename Test>
    bool WaitForBlock(Test test, std::chrono::milliseconds timeout) {
        const std::size_t from = Blocks().size();
        return RunEventLoopUntil(
            [&] { return std::any_of(Blocks().begin() + static_cast<long>(from), Blocks().end(), test); }, timeout);
    }

    static std::vector<std::int16_t> Samples(const ReceivedNotice& block) {
        std::vector<std::int16_t> samples(block.Sound.size() / 2);
        std::memcpy(samples.data(), block.Sound.data(), samples.size() * 2);
        return samples;
    }
    static bool Silent(const ReceivedNotice& block) {
        return std::all_of(block.Sound.begin(), block.Sound.end(), [](char byte) { return byte == 0; });
    }
    // The block holds a sound of at least this level.
    static bool Loud(const ReceivedNotice& block, int level = 6000) {
        const std::vector<std::int16_t> samples = Samples(block);
        return std::any_of(samples.begin(), samples.end(), [level](std::int16_t s) { return std::abs(s) >= level; });
    }

private:
    WaveInput& input_;
    std::vector<char> buffer_;
    WaveHdr header_{};
    HWaveIn handle_ = NoWaveIn;
    WaveInReceiver receiver_;
    bool opened_ = false;
    bool stopped_ = false;
};

}  // namespace tessarine
