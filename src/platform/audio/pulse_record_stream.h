#pragma once

#include "platform/audio/pulse_connection.h"

#include <pulse/sample.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct pa_operation;
struct pa_stream;

namespace tessarine {

// Takes what a PulseRecordStream records as it arrives, on the connection's
// thread with its lock held.
class RecordedSoundReceiver {
public:
    // A piece of sound.
    virtual void OnRecorded(std::span<const char> sound) = 0;
    // Sound the server lost (an overrun): that many bytes of it.
    virtual void OnRecordedHole(std::size_t bytes) = 0;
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
    // Asks the server something of the stream, so that Trouble can tell a
    // server that answers from one that does not.
    void AskServer();
    // Why nothing is recorded now, in a few words for a person.
    std::string Trouble() const;

    bool UseContext(pa_context& context) override;
    void LoseContext(int error) override;

private:
    void Connect(pa_context& context);
    void Drop();
    void GoDown(std::string trouble);
    void WatchState();
    void Read();
    void StopAsking();

    PulseConnection& connection_;
    pa_sample_spec format_;
    std::uint32_t fragmentBytes_;
    RecordedSoundReceiver& receiver_;
    bool wanted_ = false;
    bool down_ = false;
    bool heard_ = false;  // sound came on stream_
    pa_stream* stream_ = nullptr;
    // Why the stream is down or not ready yet.
    std::string trouble_;
    pa_operation* asking_ = nullptr;
    bool answered_ = false;  // since the last AskServer
};

}  // namespace tessarine
