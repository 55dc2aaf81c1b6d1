#pragma once

#include "platform/audio/wave_in_driver.h"
#include "platform/audio/wave_input.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tessarine {

// One call made on a FakeWaveInput.
struct WaveInCall {
    std::string Name;  // "Open", "PrepareHeader", "AddBuffer", "Start", "Reset", "UnprepareHeader", "Close"
    HWaveIn Handle = NoWaveIn;
    WaveHdr* Header = nullptr;
    WaveResult Result = WaveResult::NoError;
};

// A wave input with the real one's bookkeeping (queue, notices, handles, the
// gap between blocks) whose sound and clock the test supplies. Sound goes to
// every started device; the notices are posted to the receiver like the real
// input's.
class FakeWaveInput final : public WaveInput {
public:
    FakeWaveInput();
    ~FakeWaveInput() override;

    // Makes later opens fail with this result; NoError lets them succeed again.
    void SetOpenFailure(WaveResult failure);

    // Moves the streams' clock on; it stands still otherwise, so a buffer
    // queued again at once continues right where the last one ended.
    void AdvanceClock(std::chrono::microseconds time);

    // From now on the streams hold arrived sound back until the device
    // wants it (SoundStream::Want), as the system's stream does; by default
    // they pass it on at once.
    void HoldSoundUntilWanted(bool hold);

    // Sound that arrives and is read at once (or, held, once wanted).
    void DeliverSound(std::span<const std::int16_t> samples);
    // Sound that arrives but waits in the stream until PassArrivedSound.
    void ArriveSound(std::span<const std::int16_t> samples);
    void PassArrivedSound();
    // Sound as raw bytes, read at once: a piece may end inside a sample.
    void DeliverBytes(std::span<const char> bytes);

    const std::vector<WaveInCall>& Calls() const { return calls_; }
    std::vector<std::string> CallNames() const;
    void ClearCalls() { calls_.clear(); }
    std::size_t OpenDeviceCount() const { return driver_.OpenDeviceCount(); }
    // Devices started and not reset since.
    std::size_t RunningStreamCount() const;

    WaveResult Open(HWaveIn& handle, const WaveFormatEx& format, QObject* receiver) override;
    WaveResult PrepareHeader(HWaveIn handle, WaveHdr* header) override;
    WaveResult AddBuffer(HWaveIn handle, WaveHdr* header) override;
    WaveResult Start(HWaveIn handle) override;
    WaveResult Reset(HWaveIn handle) override;
    WaveResult UnprepareHeader(HWaveIn handle, WaveHdr* header) override;
    WaveResult Close(HWaveIn handle) override;

    class Streams;

private:
    WaveResult Record(const char* name, HWaveIn handle, WaveHdr* header, WaveResult result);

    std::unique_ptr<Streams> streams_;  // outlives the driver's devices
    WaveInDriver driver_;
    std::vector<WaveInCall> calls_;
};

}  // namespace tessarine
