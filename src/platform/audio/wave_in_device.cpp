/*
 * Turns the stream's pieces into whole frames and copies them into the queued headers in order,
 * handing each full header back through a posted notice. When the last queued header fills, the
 * sound after it goes into a bounded keep buffer. When a header is queued again, the part of that
 * buffer covering the time since the hand-back is dropped and the rest fills the new header. After
 * each change the stream is told how many bytes complete the front header. A header must be
 * prepared before AddBuffer, and sound is taken only between Start and Reset.
 */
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

// Shared by PrepareHeader and AddBuffer: a missing header, buffer or length is InvalidParam before
// the queued flag is looked at.
WaveResult CheckHeader(const WaveHdr* header) {
    if (header == nullptr || header->Data == nullptr || header->BufferLength == 0) {
        return WaveResult::InvalidParam;
    }
    return (header->Flags & WaveHeaderInQueue) != 0 ? WaveResult::StillQueued : WaveResult::NoError;
}

}  // namespace

// keepLimit_ rounds a tenth of a second down to whole frames, with one frame as the least: for the
// capture format, 44100 / 10 = 4410, / 2 = 2205, * 2 = 4410 bytes.
WaveInDevice::WaveInDevice(HWaveIn handle, const WaveFormatEx& format, std::unique_ptr<SoundStream> stream,
                           QObject* receiver)
    : handle_(handle),
      frameBytes_(format.BlockAlign),
      framesPerSecond_(format.SamplesPerSec),
      stream_(std::move(stream)),
      receiver_(receiver),
      keepLimit_(std::max<std::size_t>(
          frameBytes_, format.AvgBytesPerSec / KeptFramesPerSecondDivisor / frameBytes_ * frameBytes_)) {
    // Everything a block cycle needs is allocated here, so it allocates nothing.
    queue_.reserve(8);
    kept_.reserve(keepLimit_);
    scratch_.reserve(keepLimit_);
    partFrame_.reserve(frameBytes_);
}

// Stops the stream the device was started on before the device goes.
WaveInDevice::~WaveInDevice() { stream_->Stop(); }

WaveResult WaveInDevice::PrepareHeader(WaveHdr* header) {
    const WaveResult check = CheckHeader(header);
    if (check == WaveResult::NoError) {
        // Only the flag is set; a header that is still queued gets StillQueued and stays as it is.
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
    // An empty queue is the only state in which sound may have been kept aside, so the held-back
    // sound is passed and the gap is cut before this header becomes the front one.
    const bool wasIdle = queue_.empty();
    if (wasIdle && started_) {
        stream_->PassPending();
        DropTheGap();
    }
    // BytesRecorded starts again at 0, so a reused header fills from its start.
    header->Flags = (header->Flags & ~WaveHeaderDone) | WaveHeaderInQueue;
    header->BytesRecorded = 0;
    queue_.push_back(header);
    // Kept sound exists only after the queue ran empty, so only the first header queued after that
    // takes it.
    if (wasIdle) {
        FillFromKeptSound();
    }
    // The front header may be new, so the stream's request is renewed.
    TellWanted();
    return WaveResult::NoError;
}

// A second Start does nothing; if no header is queued yet, TellWanted asks for nothing.
WaveResult WaveInDevice::Start() {
    if (!started_) {
        started_ = true;
        stream_->Start(*this);
        TellWanted();
    }
    return WaveResult::NoError;
}

// Pending sound is passed while started_ is still true, so OnSound takes it into the headers
// before they go back. A waiting part frame is dropped, so every header holds whole frames only.
WaveResult WaveInDevice::Reset() {
    // What the stream held back was recorded before the reset.
    if (started_) {
        stream_->PassPending();
    }
    stream_->Stop();
    started_ = false;
    keeping_ = false;
    kept_.clear();
    partFrame_.clear();
    while (!queue_.empty()) {
        HandBackFirst();
    }
    return WaveResult::NoError;
}

// Unlike CheckHeader, a header without a buffer can still be unprepared; only a queued one is
// refused.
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

// When started but no header was ever queued, keeping_ is false and TakeFrames drops what is left
// over.
void WaveInDevice::OnSound(std::span<const char> sound) {
    if (!started_) {
        return;
    }
    TakeSound(sound);
    TellWanted();
}

// With 2-byte frames, a 5-byte piece gives 4 bytes to TakeFrames and leaves 1 waiting; a following
// 3-byte piece completes that frame with 1 byte, and the other 2 bytes follow as a whole frame.
void WaveInDevice::TakeSound(std::span<const char> sound) {
    if (!partFrame_.empty()) {
        const std::size_t missing = std::min<std::size_t>(frameBytes_ - partFrame_.size(), sound.size());
        partFrame_.insert(partFrame_.end(), sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(missing));
        sound = sound.subspan(missing);
        if (partFrame_.size() < frameBytes_) {
            return;
        }
        TakeFrames(partFrame_);
        partFrame_.clear();
    }
    const std::size_t wholeBytes = sound.size() / frameBytes_ * frameBytes_;
    TakeFrames(sound.first(wholeBytes));
    partFrame_.assign(sound.begin() + static_cast<std::ptrdiff_t>(wholeBytes), sound.end());
}

void WaveInDevice::TellWanted() {
    // Without a queued header, sound is only kept aside, and AddBuffer asks
    // for it when it needs it.
    if (!started_ || queue_.empty()) {
        stream_->Want(SoundStream::NothingWanted);
        return;
    }
    const WaveHdr* header = queue_.front();
    // Bytes already waiting in partFrame_ will go into the header, so they are subtracted: a
    // 1000-byte header with 400 recorded and 1 byte waiting asks for 599.
    stream_->Want(header->BufferLength - header->BytesRecorded - partFrame_.size());
}

// Sound left over after the headers is kept only while keeping_ is set; otherwise it is dropped.
void WaveInDevice::TakeFrames(std::span<const char> frames) {
    if (frames.empty()) {
        return;
    }
    const std::span<const char> rest = Fill(frames);
    if (keeping_) {
        KeepAside(rest);
    }
}

// One piece can fill several headers in a row. When the last one fills, keeping starts with
// keptFrom_ 0, meaning kept_ begins exactly at the end of that block.
std::span<const char> WaveInDevice::Fill(std::span<const char> sound) {
    while (!queue_.empty() && !sound.empty()) {
        WaveHdr* header = queue_.front();
        const std::size_t room = header->BufferLength - header->BytesRecorded;
        const std::size_t taken = std::min(room, sound.size());
        std::memcpy(header->Data + header->BytesRecorded, sound.data(), taken);
        // taken is at most room, so the cast fits and BytesRecorded never passes BufferLength.
        header->BytesRecorded += static_cast<std::uint32_t>(taken);
        sound = sound.subspan(taken);
        if (header->BytesRecorded == header->BufferLength) {
            HandBackFirst();
            if (queue_.empty()) {
                // From here on nothing is recorded until a header is queued again.
                keeping_ = true;
                handedBackAt_ = stream_->Now();
                keptFrom_ = 0;
                kept_.clear();
            }
        }
    }
    return sound;
}

// receiver_ is a QPointer, so a destroyed receiver reads as null and no notice is posted, while
// the header is still marked done.
void WaveInDevice::HandBackFirst() {
    WaveHdr* header = queue_.front();
    queue_.erase(queue_.begin());
    header->Flags = (header->Flags & ~WaveHeaderInQueue) | WaveHeaderDone;
    PostWaveInData(receiver_, handle_, header);
}

// Only the latest keepLimit_ bytes stay, and keptFrom_ grows by each byte dropped from the front.
// With a limit of 4410, 4000 kept and a 1000-byte piece, 590 are dropped; with a 5000-byte piece
// instead, keptFrom_ grows by 4000 + 590.
void WaveInDevice::KeepAside(std::span<const char> sound) {
    if (sound.size() >= keepLimit_) {
        keptFrom_ += kept_.size() + (sound.size() - keepLimit_);
        kept_.assign(sound.end() - static_cast<std::ptrdiff_t>(keepLimit_), sound.end());
        return;
    }
    if (kept_.size() + sound.size() > keepLimit_) {
        const std::size_t dropped = kept_.size() + sound.size() - keepLimit_;
        kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(dropped));
        keptFrom_ += dropped;
    }
    kept_.insert(kept_.end(), sound.begin(), sound.end());
}

// When not keeping, kept_ holds nothing current and is cleared. Otherwise the gap in bytes, less
// what KeepAside already dropped, is cut from the front: 0.05 s at 22050 Hz rounds to 1103 frames,
// 2206 bytes. A negative time difference counts as no gap.
void WaveInDevice::DropTheGap() {
    if (!keeping_) {
        kept_.clear();
        return;
    }
    keeping_ = false;
    const double gapSeconds = std::chrono::duration<double>(stream_->Now() - handedBackAt_).count();
    const auto gapBytes =
        static_cast<std::size_t>(std::llround(std::max(0.0, gapSeconds) * framesPerSecond_)) * frameBytes_;
    const std::size_t drop = std::min(kept_.size(), gapBytes > keptFrom_ ? gapBytes - keptFrom_ : 0);
    kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(drop));
}

// Fill may clear kept_, so the sound is read from scratch_ after the swap. If Fill empties the
// queue again, the rest is kept once more; clearing scratch_ keeps its capacity for the next swap.
void WaveInDevice::FillFromKeptSound() {
    if (kept_.empty()) {
        return;
    }
    std::swap(kept_, scratch_);
    const std::span<const char> rest = Fill(scratch_);
    if (keeping_) {
        KeepAside(rest);
    }
    scratch_.clear();
}

}  // namespace tessarine
