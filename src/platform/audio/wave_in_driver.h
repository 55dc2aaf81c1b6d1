#pragma once

#include "platform/audio/sound_stream.h"
#include "platform/audio/wave_in_device.h"
#include "platform/audio/wave_input.h"

#include <map>
#include <memory>

namespace tessarine {

// The wave input over streams from an opener: it keeps the open devices by
// handle and refuses calls on any other handle.
class WaveInDriver final : public WaveInput {
public:
    explicit WaveInDriver(std::unique_ptr<SoundStreamOpener> opener);
    ~WaveInDriver() override;

    WaveResult Open(HWaveIn& handle, const WaveFormatEx& format, QObject* receiver) override;
    WaveResult PrepareHeader(HWaveIn handle, WaveHdr* header) override;
    WaveResult AddBuffer(HWaveIn handle, WaveHdr* header) override;
    WaveResult Start(HWaveIn handle) override;
    WaveResult Reset(HWaveIn handle) override;
    WaveResult UnprepareHeader(HWaveIn handle, WaveHdr* header) override;
    WaveResult Close(HWaveIn handle) override;

    std::size_t OpenDeviceCount() const { return devices_.size(); }

private:
    WaveInDevice* Find(HWaveIn handle) const;

    std::unique_ptr<SoundStreamOpener> opener_;
    std::map<HWaveIn, std::unique_ptr<WaveInDevice>> devices_;
    HWaveIn lastHandle_ = NoWaveIn;
};

}  // namespace tessarine
