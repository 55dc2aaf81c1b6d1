// Which sound that arrives is late: only sound that a held-up server sends
// in a burst for time that silence already stood in for. Sound that goes on
// at its own pace after any pause, from any clock, always reaches the blocks.
#include "platform/audio/sound_timeline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace tessarine {
namespace {

using namespace std::chrono_literals;
using Clock = SoundTimeline::Clock;

constexpr double Rate = 22050;
constexpr std::size_t PieceFrames = 256;

std::size_t FramesIn(Clock::duration span) {
    return static_cast<std::size_t>(std::chrono::duration<double>(span).count() * Rate);
}

// Pieces arriving at a timeline as a record stream hands them on, and the
// silence a stream lets stand in after half a second without sound.
struct Input {
    SoundTimeline timeline{Rate};
    Clock::time_point start = Clock::time_point{} + 1h;
    Clock::time_point now = start;
    Clock::time_point heard = start;
    std::size_t handedOn = 0;  // frames of sound and silence
    std::size_t late = 0;

    Input() { timeline.Start(start); }

    void Piece(std::size_t frames = PieceFrames) {
        heard = now;
        const SoundTimeline::Placed placed = timeline.Place(frames, now);
        handedOn += placed.silenceBefore + placed.fresh;
        late += frames - placed.fresh;
    }
    // Sound at the pace of a clock that runs at speed times ours.
    void Flow(Clock::duration span, double speed = 1.0) {
        const auto step =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(PieceFrames / Rate / speed));
        for (const auto until = now + span; now < until;) {
            now += step;
            Piece();
        }
    }
    // Nothing comes; after half a second silence stands in, every 20 ms.
    void Quiet(Clock::duration span) {
        for (const auto until = now + span; now < until;) {
            now += 20ms;
            if (now - heard >= 500ms) timeline.StandIn(heard);
            handedOn += timeline.SilenceTo(now);
        }
    }
    // What a held-up server kept for that long comes at once.
    void Burst(Clock::duration kept) {
        for (std::size_t frames = FramesIn(kept); frames >= PieceFrames; frames -= PieceFrames) Piece();
    }
    void Freeze(Clock::duration span) {
        Quiet(span);
        Burst(span);
    }
};

struct Case {
    std::string name;
    std::function<void(Input&)> happen;
    std::size_t lateAtLeast;  // frames
    bool ownClock = false;    // the sound's clock is not ours
};

constexpr std::size_t Tolerance = static_cast<std::size_t>(Rate * 0.010 + PieceFrames);

TEST(SoundTimelineTest, OnlyABurstForTimeSilenceStoodInForIsLateAndTheSoundAlwaysComesBack) {
    const Case cases[] = {
        {"steady sound", [](Input& in) { in.Flow(10s); }, 0},
        {"a pause shorter than the stand-in",
         [](Input& in) {
             in.Flow(1s);
             in.Quiet(300ms);
             in.Flow(1s);
         },
         0},
        {"a suspended source, 0.6 s",
         [](Input& in) {
             in.Flow(1s);
             in.Quiet(600ms);
             in.Flow(1s);
         },
         0},
        {"a suspended source, 3 s",
         [](Input& in) {
             in.Flow(1s);
             in.Quiet(3s);
             in.Flow(1s);
         },
         0},
        {"a server held up 3 s",
         [](Input& in) {
             in.Flow(1s);
             in.Freeze(3s);
         },
         FramesIn(3s) - Tolerance},
        {"ten short pauses, then a server held up 2 s",
         [](Input& in) {
             for (int i = 0; i < 10; ++i) {
                 in.Flow(700ms);
                 in.Quiet(300ms);
             }
             in.Freeze(2s);
         },
         FramesIn(2s) - Tolerance},
        {"a clock 1 % slow, then a server held up 1 s",
         [](Input& in) {
             in.Flow(150s, 0.99);
             in.Freeze(1s);
         },
         FramesIn(1s) - Tolerance, true},
        {"a clock 5 % slow, then a pause of 0.7 s",
         [](Input& in) {
             in.Flow(150s, 0.95);
             in.Quiet(700ms);
         },
         0, true},
        {"a clock 5 % fast, then a server held up 1 s",
         [](Input& in) {
             in.Flow(60s, 1.05);
             in.Freeze(1s);
         },
         FramesIn(1s) - Tolerance, true},
        {"a server held up twice",
         [](Input& in) {
             in.Flow(1s);
             in.Freeze(2s);
             in.Flow(500ms);
             in.Freeze(1s);
         },
         FramesIn(3s) - 2 * Tolerance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input in;
        c.happen(in);
        // The sound comes back whole, with its first piece.
        const std::size_t lateBefore = in.late;
        in.Flow(2s);
        EXPECT_LE(in.late - lateBefore, PieceFrames) << "sound after the stop was dropped";
        const std::size_t lateAtEnd = in.late;
        in.Flow(1s);
        EXPECT_EQ(in.late, lateAtEnd) << "sound long after the stop was dropped";
        EXPECT_GE(lateBefore, c.lateAtLeast) << "a late burst was handed on";
        EXPECT_LE(lateBefore, c.lateAtLeast + (c.lateAtLeast > 0 ? 2 * Tolerance : PieceFrames));
        if (!c.ownClock) {
            // Never more than the time that passed.
            EXPECT_LE(in.handedOn, FramesIn(in.now - in.start) + Tolerance);
        }
    }
}

}  // namespace
}  // namespace tessarine
