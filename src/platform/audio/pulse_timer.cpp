#include "platform/audio/pulse_timer.h"

#include <pulse/mainloop-api.h>
#include <pulse/timeval.h>

namespace tessarine {

PulseTimer::PulseTimer(pa_mainloop_api& api, Callback callback, void* userdata)
    : api_(api),
      event_(api.time_new(&api, nullptr, &PulseTimer::Fire, this)),
      callback_(callback),
      userdata_(userdata) {}

PulseTimer::~PulseTimer() { api_.time_free(event_); }

void PulseTimer::ArmIn(std::chrono::microseconds after) {
    // The main loop's timers run on the wall clock; a jump of it moves one
    // firing, which is harmless for what these timers do.
    timeval when{};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, static_cast<pa_usec_t>(after.count() > 0 ? after.count() : 0));
    api_.time_restart(event_, &when);
    armed_ = true;
}

void PulseTimer::Disarm() {
    api_.time_restart(event_, nullptr);
    armed_ = false;
}

void PulseTimer::Fire(pa_mainloop_api* /*api*/, pa_time_event* /*event*/, const struct timeval* /*when*/,
                      void* userdata) {
    auto* timer = static_cast<PulseTimer*>(userdata);
    // The main loop fires a timer once and leaves it disarmed.
    timer->armed_ = false;
    timer->callback_(timer->userdata_);
}

}  // namespace tessarine
