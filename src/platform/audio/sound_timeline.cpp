#include "platform/audio/sound_timeline.h"

#include <algorithm>
#include <cmath>

namespace tessarine {

void SoundTimeline::Start(Clock::time_point now) {
    coveredUntil_ = now;
    heldUntil_ = {};
    standingIn_ = false;
}

void SoundTimeline::StandIn(Clock::time_point lastHeard) {
    if (standingIn_) {
        return;
    }
    standingIn_ = true;
    coveredUntil_ = lastHeard;
    // The maximum keeps the present check on for the first piece back, until Place sets the
    // catch-up end.
    heldUntil_ = Clock::time_point::max();
}

std::size_t SoundTimeline::SilenceTo(Clock::time_point now) {
    if (!standingIn_ || now <= coveredUntil_) {
        return 0;
    }
    // At 22050 frames per second, 10 ms gives floor(220.5) = 220 frames; the half frame left waits
    // for the next call.
    const std::size_t frames = FramesIn(now - coveredUntil_);
    coveredUntil_ += TimeOf(frames);
    return frames;
}

SoundTimeline::Placed SoundTimeline::Place(std::size_t frames, Clock::time_point now) {
    Placed placed;
    const Clock::time_point start = now - TimeOf(frames);
    if (standingIn_ && start > coveredUntil_) {
        // The sound is back after a pause that silence has not filled yet.
        placed.silenceBefore = FramesIn(start - coveredUntil_);
        coveredUntil_ += TimeOf(placed.silenceBefore);
    }
    placed.fresh = frames;
    if (now < heldUntil_) {
        // If coverage already reaches now, room is 10 ms, about 220 frames at 22050 Hz, so a
        // 1024-frame burst keeps only its last 220.
        const Clock::duration room = now + LateTolerance - coveredUntil_;
        placed.fresh = room > Clock::duration::zero() ? std::min(frames, FramesIn(room)) : 0;
    }
    if (placed.fresh == 0) {
        return placed;
    }
    coveredUntil_ += TimeOf(placed.fresh);
    if (standingIn_) {
        standingIn_ = false;
        heldUntil_ = now + CatchUpLimit;
    }
    return placed;
}

std::size_t SoundTimeline::FramesIn(Clock::duration span) const {
    return static_cast<std::size_t>(std::floor(std::chrono::duration<double>(span).count() * framesPerSecond_));
}

auto SoundTimeline::TimeOf(std::size_t frames) const -> Clock::duration {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / framesPerSecond_));
}

}  // namespace tessarine
