#pragma once

#include "platform/audio/wave_types.h"

#include <chrono>
#include <cstddef>
#include <limits>
#include <memory>
#include <span>

namespace tessarine {

// Takes the sound of a stream in arrival order. The bytes are valid only
// during the call.
class SoundSink {
public:
    virtual void OnSound(std::span<const char> sound) = 0;

protected:
    ~SoundSink() = default;
};

// A running source of sound in one format, read on the thread that opened it.
class SoundStream {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t NothingWanted = std::numeric_limits<std::size_t>::max();

    virtual ~SoundStream() = default;
    // From now on the sound that arrives reaches the sink, from the event loop.
    virtual void Start(SoundSink& sink) = 0;
    // No more sound reaches the sink; what has not reached it is lost.
    virtual void Stop() = 0;
    // Passes the sound that has arrived and not yet reached the sink on at once.
    virtual void PassPending() = 0;
    // The sink has something to do with sound only once this many bytes
    // have gathered (NothingWanted: not before PassPending). A stream may
    // hold back what arrives until then rather than wake the sink for every
    // piece.
    virtual void Want(std::size_t bytes) = 0;
    // The time by which sound is placed.
    virtual Clock::time_point Now() const = 0;
};

// Opens the system's default input as a stream.
class SoundStreamOpener {
public:
    virtual ~SoundStreamOpener() = default;
    // Null on failure, with the reason in failure.
    virtual std::unique_ptr<SoundStream> Open(const WaveFormatEx& format, WaveResult& failure) = 0;
};

}  // namespace tessarine
