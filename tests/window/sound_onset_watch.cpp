#include "window/sound_onset_watch.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tessarine {
namespace {

constexpr int kRate = 22050;
constexpr int kBufferFrames = 64;
// A sample this loud starts a sound when the kPauseFrames before it were all
// quieter.
constexpr int kLoud = 300;
constexpr int kPauseFrames = kRate / 5;

}  // namespace

class SoundOnsetWatch::Listener : public QObject {
public:
    void Start() {
        QAudioFormat format;
        format.setSampleRate(kRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        source_ = new QAudioSource(QMediaDevices::defaultAudioInput(), format, this);
        source_->setBufferSize(kBufferFrames * 2);
        sound_ = source_->start();
        if (sound_ != nullptr) connect(sound_, &QIODevice::readyRead, this, &Listener::Read);
    }

    std::vector<std::chrono::steady_clock::time_point> Onsets() const {
        std::lock_guard lock(mutex_);
        return onsets_;
    }

private:
    void Read() {
        const auto now = std::chrono::steady_clock::now();
        // Reads may end inside a sample: its first byte waits for the next read.
        pending_ += sound_->readAll();
        const QByteArray bytes = pending_.left(pending_.size() / 2 * 2);
        pending_.remove(0, bytes.size());
        const qsizetype frames = bytes.size() / 2;
        for (qsizetype k = 0; k < frames; ++k) {
            std::int16_t sample = 0;
            std::memcpy(&sample, bytes.constData() + 2 * k, 2);
            const int level = std::abs(static_cast<int>(sample));
            if (level >= kLoud && quietFrames_ >= kPauseFrames) {
                // The sample arrived with the rest of this piece; the later ones
                // were recorded after it.
                const auto after = std::chrono::microseconds((frames - 1 - k) * 1000000 / kRate);
                std::lock_guard lock(mutex_);
                onsets_.push_back(now - after);
            }
            quietFrames_ = level < kLoud ? quietFrames_ + 1 : 0;
        }
    }

    QAudioSource* source_ = nullptr;
    QIODevice* sound_ = nullptr;
    QByteArray pending_;
    int quietFrames_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::chrono::steady_clock::time_point> onsets_;
};

SoundOnsetWatch::SoundOnsetWatch() : listener_(new Listener) {
    listener_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, listener_, &QObject::deleteLater);
    thread_.start();
    QMetaObject::invokeMethod(
        listener_, [listener = listener_] { listener->Start(); }, Qt::QueuedConnection);
}

SoundOnsetWatch::~SoundOnsetWatch() {
    thread_.quit();
    thread_.wait();
}

std::vector<std::chrono::steady_clock::time_point> SoundOnsetWatch::Onsets() const { return listener_->Onsets(); }

}  // namespace tessarine
