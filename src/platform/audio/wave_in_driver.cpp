/*
 * Keeps the open devices by handle. Open accepts only the capture format, asks the opener for a
 * stream and numbers the new device with the next handle. Every other call looks the handle up and
 * either forwards to the device or returns InvalidHandle. Close refuses while headers are queued;
 * removing the device destroys it, which stops its stream.
 */
#include "platform/audio/wave_in_driver.h"

namespace tessarine {

WaveInDriver::WaveInDriver(std::unique_ptr<SoundStreamOpener> opener) : opener_(std::move(opener)) {}

WaveInDriver::~WaveInDriver() = default;

WaveResult WaveInDriver::Open(HWaveIn& handle, const WaveFormatEx& format, QObject* receiver) {
    handle = NoWaveIn;
    // The comparison covers every field, so any difference, ExtraSize included, gives BadFormat.
    if (format != MakeCaptureFormat()) {
        return WaveResult::BadFormat;
    }
    // An opener that fails without setting failure reports NoDevice.
    WaveResult failure = WaveResult::NoDevice;
    std::unique_ptr<SoundStream> stream = opener_->Open(format, failure);
    if (!stream) {
        return failure;
    }
    // The number is taken only after a successful open, starting from 1 because lastHandle_ starts
    // at NoWaveIn, and it only grows, so a closed handle is not given out again.
    ++lastHandle_;
    devices_.emplace(lastHandle_, std::make_unique<WaveInDevice>(lastHandle_, format, std::move(stream), receiver));
    handle = lastHandle_;
    return WaveResult::NoError;
}

WaveResult WaveInDriver::PrepareHeader(HWaveIn handle, WaveHdr* header) {
    WaveInDevice* device = Find(handle);
    return device != nullptr ? device->PrepareHeader(header) : WaveResult::InvalidHandle;
}

WaveResult WaveInDriver::AddBuffer(HWaveIn handle, WaveHdr* header) {
    WaveInDevice* device = Find(handle);
    return device != nullptr ? device->AddBuffer(header) : WaveResult::InvalidHandle;
}

WaveResult WaveInDriver::Start(HWaveIn handle) {
    WaveInDevice* device = Find(handle);
    return device != nullptr ? device->Start() : WaveResult::InvalidHandle;
}

WaveResult WaveInDriver::Reset(HWaveIn handle) {
    WaveInDevice* device = Find(handle);
    return device != nullptr ? device->Reset() : WaveResult::InvalidHandle;
}

WaveResult WaveInDriver::UnprepareHeader(HWaveIn handle, WaveHdr* header) {
    WaveInDevice* device = Find(handle);
    return device != nullptr ? device->UnprepareHeader(header) : WaveResult::InvalidHandle;
}

WaveResult WaveInDriver::Close(HWaveIn handle) {
    WaveInDevice* device = Find(handle);
    if (device == nullptr) {
        return WaveResult::InvalidHandle;
    }
    if (device->HasQueuedHeaders()) {
        return WaveResult::StillQueued;
    }
    // Destroying the WaveInDevice stops its stream.
    devices_.erase(handle);
    return WaveResult::NoError;
}

WaveInDevice* WaveInDriver::Find(HWaveIn handle) const {
    const auto found = devices_.find(handle);
    return found != devices_.end() ? found->second.get() : nullptr;
}

}  // namespace tessarine
