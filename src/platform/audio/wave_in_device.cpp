#include "platform/audio/wave_in_device.h"

#include "platform/audio/wave_in_notice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessarine {

namespace {

// Sound kept aside after a full block: far more than the piece a stream
// brings at a time, and little enough to move about cheaply.
constexpr std::uint32_t KeptFramesPerSecondDivisor = 10;

WaveResult CheckHeader(const WaveHdr* header) {
    if (header == nullptr || header->Data == nullptr || header->BufferLength == 0) {
        return WaveResult::InvalidParam;
    }
    return (header->Flags & WaveHeaderInQueue) != 0 ? WaveResult::StillQueued : WaveResult::NoError;
}

}  // namespace

WaveInDevice::WaveInDevice(HWaveIn handle, const WaveFormatEx& format, std::unique_ptr<SoundStream> stream,
                           QObject* receiver)
    : FHandle(handle),
      FFrameBytes(format.BlockAlign),
      FFramesPerSecond(format.SamplesPerSec),
      FStream(std::move(stream)),
      FReceiver(receiver),
      FKeepLimit(std::max<std::size_t>(FFrameBytes, format.AvgBytesPerSec / KeptFramesPerSecondDivisor /
                                                        FFrameBytes * FFrameBytes)) {
    // Everything a block cycle needs is allocated here, so it allocates nothing.
    FQueue.reserve(8);
    FKept.reserve(FKeepLimit);
    FScratch.reserve(FKeepLimit);
    FPartFrame.reserve(FFrameBytes);
}

WaveInDevice::~WaveInDevice() {
    FStream->Stop();
}

WaveResult WaveInDevice::PrepareHeader(WaveHdr* header) {
    const WaveResult check = CheckHeader(header);
    if (check == WaveResult::NoError) {
        header->Flags |= WaveHeaderPrepared;
    }
    return check;
}

WaveResult WaveInDevice::AddBuffer(WaveHdr* header) {
    const WaveResult check = CheckHeader(header);
    if (check != WaveResult::NoError) {
        return check;
    }
    if ((header->Flags & WaveHeaderPrepared) == 0) {
        return WaveResult::Unprepared;
    }
    const bool wasIdle = FQueue.empty();
    if (wasIdle && FStarted) {
        FStream->PassPending();
        DropTheGap();
    }
    header->Flags = (header->Flags & ~WaveHeaderDone) | WaveHeaderInQueue;
    header->BytesRecorded = 0;
    FQueue.push_back(header);
    if (wasIdle) {
        FillFromKeptSound();
    }
    return WaveResult::NoError;
}

WaveResult WaveInDevice::Start() {
    if (!FStarted) {
        FStarted = true;
        FStream->Start(*this);
    }
    return WaveResult::NoError;
}

WaveResult WaveInDevice::Reset() {
    FStream->Stop();
    FStarted = false;
    FKeeping = false;
    FKept.clear();
    FPartFrame.clear();
    while (!FQueue.empty()) {
        HandBackFirst();
    }
    return WaveResult::NoError;
}

WaveResult WaveInDevice::UnprepareHeader(WaveHdr* header) {
    if (header == nullptr) {
        return WaveResult::InvalidParam;
    }
    if ((header->Flags & WaveHeaderInQueue) != 0) {
        return WaveResult::StillQueued;
    }
    header->Flags &= ~WaveHeaderPrepared;
    return WaveResult::NoError;
}

void WaveInDevice::OnSound(std::span<const char> sound) {
    if (!FStarted) {
        return;
    }
    if (!FPartFrame.empty()) {
        const std::size_t missing = std::min<std::size_t>(FFrameBytes - FPartFrame.size(), sound.size());
        FPartFrame.insert(FPartFrame.end(), sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(missing));
        sound = sound.subspan(missing);
        if (FPartFrame.size() < FFrameBytes) {
            return;
        }
        TakeFrames(FPartFrame);
        FPartFrame.clear();
    }
    const std::size_t wholeBytes = sound.size() / FFrameBytes * FFrameBytes;
    TakeFrames(sound.first(wholeBytes));
    FPartFrame.assign(sound.begin() + static_cast<std::ptrdiff_t>(wholeBytes), sound.end());
}

void WaveInDevice::TakeFrames(std::span<const char> frames) {
    if (frames.empty()) {
        return;
    }
    const std::span<const char> rest = Fill(frames);
    if (FKeeping) {
        KeepAside(rest);
    }
}

std::span<const char> WaveInDevice::Fill(std::span<const char> sound) {
    while (!FQueue.empty() && !sound.empty()) {
        WaveHdr* header = FQueue.front();
        const std::size_t room = header->BufferLength - header->BytesRecorded;
        const std::size_t taken = std::min(room, sound.size());
        std::memcpy(header->Data + header->BytesRecorded, sound.data(), taken);
        header->BytesRecorded += static_cast<std::uint32_t>(taken);
        sound = sound.subspan(taken);
        if (header->BytesRecorded == header->BufferLength) {
            HandBackFirst();
            if (FQueue.empty()) {
                // From here on nothing is recorded until a header is queued again.
                FKeeping = true;
                FHandedBackAt = FStream->Now();
                FKeptFrom = 0;
                FKept.clear();
            }
        }
    }
    return sound;
}

void WaveInDevice::HandBackFirst() {
    WaveHdr* header = FQueue.front();
    FQueue.erase(FQueue.begin());
    header->Flags = (header->Flags & ~WaveHeaderInQueue) | WaveHeaderDone;
    PostWaveInData(FReceiver, FHandle, header);
}

void WaveInDevice::KeepAside(std::span<const char> sound) {
    if (sound.size() >= FKeepLimit) {
        FKeptFrom += FKept.size() + (sound.size() - FKeepLimit);
        FKept.assign(sound.end() - static_cast<std::ptrdiff_t>(FKeepLimit), sound.end());
        return;
    }
    if (FKept.size() + sound.size() > FKeepLimit) {
        const std::size_t dropped = FKept.size() + sound.size() - FKeepLimit;
        FKept.erase(FKept.begin(), FKept.begin() + static_cast<std::ptrdiff_t>(dropped));
        FKeptFrom += dropped;
    }
    FKept.insert(FKept.end(), sound.begin(), sound.end());
}

void WaveInDevice::DropTheGap() {
    if (!FKeeping) {
        FKept.clear();
        return;
    }
    FKeeping = false;
    const double gapSeconds = std::chrono::duration<double>(FStream->Now() - FHandedBackAt).count();
    const auto gapBytes = static_cast<std::size_t>(std::llround(std::max(0.0, gapSeconds) * FFramesPerSecond)) *
                          FFrameBytes;
    const std::size_t drop = std::min(FKept.size(), gapBytes > FKeptFrom ? gapBytes - FKeptFrom : 0);
    FKept.erase(FKept.begin(), FKept.begin() + static_cast<std::ptrdiff_t>(drop));
}

void WaveInDevice::FillFromKeptSound() {
    if (FKept.empty()) {
        return;
    }
    std::swap(FKept, FScratch);
    const std::span<const char> rest = Fill(FScratch);
    if (FKeeping) {
        KeepAside(rest);
    }
    FScratch.clear();
}

}  // namespace tessarine
