/*
 * Keeps recorded sound in one vector capped at a limit of whole frames. Putting more than fits
 * drops the oldest bytes first, in whole frames.
 */
#include "platform/audio/sound_inbox.h"

#include <algorithm>
#include <utility>

namespace tessarine {

SoundInbox::SoundInbox(std::size_t frameBytes, std::size_t limitBytes)
    : frameBytes_(std::max<std::size_t>(1, frameBytes)),
      limitBytes_(std::max(frameBytes_, limitBytes / frameBytes_ * frameBytes_)) {
    waiting_.reserve(limitBytes_);
}

void SoundInbox::Put(std::span<const char> sound) {
    if (sound.size() > limitBytes_) {
        // Only the newest part fits; it starts on a frame as the piece did.
        const std::size_t skip = (sound.size() - limitBytes_ + frameBytes_ - 1) / frameBytes_ * frameBytes_;
        sound = sound.subspan(skip);
    }
    MakeRoomFor(sound.size());
    waiting_.insert(waiting_.end(), sound.begin(), sound.end());
}

void SoundInbox::PutSilence(std::size_t bytes) {
    bytes = std::min(bytes, limitBytes_);
    MakeRoomFor(bytes);
    waiting_.resize(waiting_.size() + bytes, 0);
}

std::vector<char>& SoundInbox::TakeInto(std::vector<char>& taken) {
    taken.clear();
    std::swap(taken, waiting_);
    return taken;
}

void SoundInbox::MakeRoomFor(std::size_t bytes) {
    if (waiting_.size() + bytes <= limitBytes_) {
        return;
    }
    // Whole frames go, so what stays still starts on a frame.
    std::size_t drop = waiting_.size() + bytes - limitBytes_;
    // Capped at what waits, since the new bytes alone already fit the limit.
    drop = std::min(waiting_.size(), (drop + frameBytes_ - 1) / frameBytes_ * frameBytes_);
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(drop));
}

}  // namespace tessarine
