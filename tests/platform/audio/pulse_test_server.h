#pragma once

#include "platform/audio/child_process.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

namespace tessarine {

// Sound played into a PulseTestServer's sink; stops when destroyed.
class PulseTestPlayer {
public:
    explicit PulseTestPlayer(std::unique_ptr<ChildProcess> player) : player_(std::move(player)) {}

private:
    std::unique_ptr<ChildProcess> player_;
};

// A private PulseAudio server (scripts/pulse-test-server) for the life of the
// object: what is played into its sink is heard on its default source. The
// constructor points this process's PulseAudio clients at it, so make it
// before anything in the process connects to a sound server. The server also
// stops by itself when this process ends without the destructor.
class PulseTestServer {
public:
    // Throws std::runtime_error when the server cannot start.
    PulseTestServer();
    ~PulseTestServer();
    PulseTestServer(const PulseTestServer&) = delete;
    PulseTestServer& operator=(const PulseTestServer&) = delete;

    // The value of PULSE_SERVER for this server.
    const QString& Address() const { return address_; }
    // The server's log so far, for a failure message.
    QString Log() const;

    // Ends the server as a crash would, and starts it again at the same
    // address; what played into it has ended with it.
    void Kill();
    void Revive();
    // Holds the server where it stands (SIGSTOP), and lets it go on.
    void Freeze();
    void Thaw();
    // Takes away every source the server has.
    void RemoveSources();

    // Plays signed 16-bit mono samples at 22050 Hz into the sink, with a short
    // latency; throws std::runtime_error when the player does not start.
    std::unique_ptr<PulseTestPlayer> Play(std::span<const std::int16_t> samples) const;

private:
    QString dir_;
    QString address_;
};

}  // namespace tessarine
