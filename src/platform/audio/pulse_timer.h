#pragma once

#include <chrono>

struct pa_mainloop_api;
struct pa_time_event;
struct timeval;

namespace tessarine {

// A timer on a PulseAudio main loop's thread: armed for a moment from now,
// armed again, or disarmed. Made, used and destroyed where the main loop
// allows (on its thread, or with its lock held).
class PulseTimer {
public:
    using Callback = void (*)(void* userdata);

    // Disarmed until ArmIn.
    PulseTimer(pa_mainloop_api& api, Callback callback, void* userdata);
    ~PulseTimer();
    PulseTimer(const PulseTimer&) = delete;
    PulseTimer& operator=(const PulseTimer&) = delete;

    // Fires once, that long from now; replaces an earlier arming.
    void ArmIn(std::chrono::microseconds after);
    void Disarm();
    bool Armed() const { return armed_; }

private:
    static void Fire(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* userdata);

    pa_mainloop_api& api_;
    pa_time_event* event_;
    Callback callback_;
    void* userdata_;
    bool armed_ = false;
};

}  // namespace tessarine
