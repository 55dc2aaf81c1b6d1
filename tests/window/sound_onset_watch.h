#pragma once

#include <QObject>
#include <QThread>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

class QAudioSource;
class QIODevice;

namespace tessarine {

// Listens to the default sound input on a thread of its own, with a short
// buffer, and notes when a sound starts after a pause: the moment the sound
// reaches the input, as near as a second listener of the same input can tell.
class SoundOnsetWatch {
public:
    SoundOnsetWatch();
    ~SoundOnsetWatch();
    SoundOnsetWatch(const SoundOnsetWatch&) = delete;
    SoundOnsetWatch& operator=(const SoundOnsetWatch&) = delete;

    std::vector<std::chrono::steady_clock::time_point> Onsets() const;

private:
    class Listener;
    QThread thread_;
    Listener* listener_;  // lives on thread_, deleted when it finishes
};

}  // namespace tessarine
