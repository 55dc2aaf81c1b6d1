#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace tessarine {

// Listens to the default sound input on a thread of its own, in pieces of a
// few milliseconds, and notes when a sound starts after a pause: the moment
// the sound reaches the input, as near as a second listener of the same
// input can tell.
class SoundOnsetWatch {
public:
    SoundOnsetWatch();
    ~SoundOnsetWatch();
    SoundOnsetWatch(const SoundOnsetWatch&) = delete;
    SoundOnsetWatch& operator=(const SoundOnsetWatch&) = delete;

    std::vector<std::chrono::steady_clock::time_point> Onsets() const;

private:
    void Listen();

    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::chrono::steady_clock::time_point> onsets_;
    std::thread thread_;
};

}  // namespace tessarine
