#pragma once

#include "platform/audio/pulse_timer.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

struct pa_context;
struct pa_mainloop_api;
struct pa_threaded_mainloop;

namespace tessarine {

// What works on the connection's context: told on the connection's thread,
// with its lock held, when the context is ready and when it has gone.
class PulseContextUser {
public:
    // The context is ready for streams. Returns false when what the user
    // wanted could not be made; the connection then calls again in a while.
    virtual bool UseContext(pa_context& context) = 0;
    // The context has gone, for the reason the library gives (a PA_ERR_*
    // code): whatever the user made on it is dead and must be let go of here.
    virtual void LoseContext(int error) = 0;

protected:
    ~PulseContextUser() = default;
};

// The program's own connection to the sound server, on a thread of its own
// (PulseAudio's threaded main loop), so that nothing the server does or
// fails to do can hold up the thread that uses it. It never waits for the
// server: calls only ask for things, and the answers come on its thread.
//
// While it has users it keeps itself connected: a connection that fails or
// ends (the server crashed, was restarted, was never there) is tried again
// every RetryInterval for as long as it has users, and each user is given
// the new context once it is ready.
class PulseConnection {
public:
    static constexpr std::chrono::milliseconds RetryInterval{1000};

    // Holds the connection's lock: everything on the connection and on what
    // its users made is touched only with the lock held. Never taken on the
    // connection's own thread, whose calls hold it already.
    class Lock {
    public:
        explicit Lock(PulseConnection& connection);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* mainloop_;
    };

    // Null when no main loop thread can be started.
    static std::unique_ptr<PulseConnection> Start();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // The main loop's interface, for timers on the connection's thread.
    pa_mainloop_api& Api() const;

    // With the lock held. The user is given the context now when it is
    // ready, else once it is; it must be removed before it is destroyed.
    void AddUser(PulseContextUser& user);
    void RemoveUser(PulseContextUser& user);
    // With the lock held: a user whose stream failed on a ready context
    // wants another UseContext in a while.
    void TryAgainLater();

private:
    explicit PulseConnection(pa_threaded_mainloop* mainloop);

    void Connect();
    void WatchState();
    void LoseContext(int error);
    void GiveContextToUsers();
    void Retry();

    pa_threaded_mainloop* mainloop_;
    pa_context* context_ = nullptr;
    std::optional<PulseTimer> retryTimer_;
    std::vector<PulseContextUser*> users_;
};

}  // namespace tessarine
