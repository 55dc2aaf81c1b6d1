#pragma once

#include "platform/audio/pulse_connection.h"

#include <pulse/sample.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct pa_stream;

namespace tessarine {

// Takes what a PulseRecordStream records, on the connection's thread with
// its lock held.
class RecordedSoundReceiver {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // A piece of sound, heard until end.
    virtual void OnRecorded(std::span<const char> sound, TimePoint end) = 0;
    // Sound the server lost (an overrun): that many bytes of it.
    virtual void OnRecordedHole(std::size_t bytes, TimePoint end) = 0;
    // The recording has gone down: nothing can come until it is made again.
    virtual void OnRecordingDown() = 0;

protected:
    ~RecordedSoundReceiver() = default;
};

// Records the server's default source while it is wanted, over a
// connection that comes and goes: a record stream is connected on every
// ready context and again after it fails. It names no source, so the
// server moves it when the user picks another default input, and each new
// stream records the default of the moment.
//
// Everything here runs with the connection's lock held.
class PulseRecordStream final : public PulseContextUser {
public:
    enum class Phase {
        Starting,  // connecting, or made and no sound yet
        Flowing,   // sound has come on the stream of the moment
        Down,      // the server is gone, refused us or has no source
    };

    PulseRecordStream(PulseConnection& connection, const pa_sample_spec& format, std::uint32_t fragmentBytes,
                      RecordedSoundReceiver& receiver);
    ~PulseRecordStream();
    PulseRecordStream(const PulseRecordStream&) = delete;
    PulseRecordStream& operator=(const PulseRecordStream&) = delete;

    // Starts recording as soon as the server lets it, or stops at once.
    void Want(bool wanted);
    Phase Now() const;
    // Why nothing is recorded now, in a few words for a person.
    const std::string& Trouble() const { return trouble_; }

    bool UseContext(pa_context& context) override;
    void LoseContext(int error) override;

private:
    void Connect(pa_context& context);
    void Drop();
    void GoDown(std::string trouble);
    void WatchState();
    void Read();
    RecordedSoundReceiver::TimePoint EndOfPiece(std::size_t bytes);

    PulseConnection& connection_;
    pa_sample_spec format_;
    std::uint32_t fragmentBytes_;
    RecordedSoundReceiver& receiver_;
    bool wanted_ = false;
    bool down_ = false;
    bool heard_ = false;  // sound came on stream_
    // When the sound recorded so far on stream_ was heard. It runs on with
    // the sound itself, never past the present: a server that was held up
    // sends what it recorded meanwhile in a burst, and that sound belongs to
    // the time it was recorded in, not to the time it arrived.
    RecordedSoundReceiver::TimePoint heardUntil_;
    pa_stream* stream_ = nullptr;
    std::string trouble_;
};

}  // namespace tessarine
