#pragma once

#include <chrono>
#include <cstddef>

namespace tessarine {

// Where the sound and the silence handed on stand on the input's time, and
// so which sound that arrives is late: sound that a held-up server sends in a
// burst, for time that silence already stood in for, is dropped, so the
// sound handed on never covers more time than has passed.
//
// The present is the anchor: a piece of sound ends when it arrives, at the
// latest. Only after silence has stood in is the sound held to it: for
// CatchUpLimit after the sound is back, what would run past the present
// (LateTolerance aside) is late. Nothing else is ever dropped, so sound that
// resumes at its own pace after a pause no burst makes up, from a clock a
// little slower or faster than ours, or from another source the stream was
// moved to, always reaches the blocks: the time that counts cannot stay
// behind the clock.
class SoundTimeline {
public:
    using Clock = std::chrono::steady_clock;

    // Less than one piece of sound (a quarter block), so a burst's second
    // piece is late, yet more than the present's own jitter.
    static constexpr std::chrono::milliseconds LateTolerance{10};
    // Far longer than a held-up server takes to send what it kept; a clock
    // 5 % fast loses at most 0.1 s of its sound to the cap.
    static constexpr std::chrono::milliseconds CatchUpLimit{2000};

    struct Placed {
        std::size_t silenceBefore = 0;  // frames of silence that go before the piece
        std::size_t fresh = 0;          // the piece's last frames that are not late
    };

    explicit SoundTimeline(double framesPerSecond) : framesPerSecond_(framesPerSecond) {}

    // The input starts now: nothing has been handed on.
    void Start(Clock::time_point now);
    // Silence stands in from the last sound heard on: the time up to it had
    // sound, though a clock slower or faster than ours made less or more.
    void StandIn(Clock::time_point lastHeard);
    bool StandingIn() const { return standingIn_; }
    // The frames of silence that cover the time up to now while silence
    // stands in.
    std::size_t SilenceTo(Clock::time_point now);
    // A piece of that many frames arrived now.
    Placed Place(std::size_t frames, Clock::time_point now);

private:
    std::size_t FramesIn(Clock::duration span) const;
    Clock::duration TimeOf(std::size_t frames) const;

    double framesPerSecond_;
    Clock::time_point coveredUntil_;
    Clock::time_point heldUntil_;  // sound is held to the present until then
    bool standingIn_ = false;
};

}  // namespace tessarine
