#pragma once

#include "platform/audio/pulse_connection.h"

#include <pulse/sample.h>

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
    virtual void OnRecorded(std::span<const char> sound) = 0;
    // Sound the server lost (an overrun): that many bytes of it.
    virtual void OnRecordedHole(std::size_t bytes) = 0;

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
    PulseRecordStream(PulseConnection& connection, const pa_sample_spec& format, std::uint32_t fragmentBytes,
                      RecordedSoundReceiver& receiver);
    ~PulseRecordStream();
    PulseRecordStream(const PulseRecordStream&) = delete;
    PulseRecordStream& operator=(const PulseRecordStream&) = delete;

    // Starts recording as soon as the server lets it, or stops at once.
    void Want(bool wanted);
    // Why nothing is recorded now, in a few words for a person.
    const std::string& Trouble() const { return trouble_; }

    bool UseContext(pa_context& context) override;
    void LoseContext() override;

private:
    void Connect(pa_context& context);
    void Drop();
    void WatchState();
    void Read();

    PulseConnection& connection_;
    pa_sample_spec format_;
    std::uint32_t fragmentBytes_;
    RecordedSoundReceiver& receiver_;
    bool wanted_ = false;
    pa_stream* stream_ = nullptr;
    std::string trouble_;
};

}  // namespace tessarine
