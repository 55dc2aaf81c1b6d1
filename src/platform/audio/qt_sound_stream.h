#pragma once

#include "platform/audio/sound_stream.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QObject>
#include <QPointer>

#include <array>
#include <cstddef>

class QIODevice;

namespace tessarine {

// The system's default input through Qt Multimedia, read on the thread that
// opened it whenever the source signals new sound.
//
// When the sound server goes away the source stops with an error and Qt
// drops the device it read from: the stream then counts as failed, says so
// once on standard error, and never touches that device again.
class QtSoundStream final : public QObject, public SoundStream {
public:
    // chunkBytes sets how much sound the source gathers before it passes it on.
    QtSoundStream(const QAudioDevice& device, const QAudioFormat& format, qsizetype chunkBytes);
    ~QtSoundStream() override;

    void Start(SoundSink& sink) override;
    void Stop() override;
    void PassPending() override;
    Clock::time_point Now() const override { return Clock::now(); }
    bool Failed() const override;

private:
    void PassOn();
    void WatchState(QAudio::State state);
    void LetGoOfTheSound();

    QAudioSource source_;
    // Qt owns the device and may destroy it on an error.
    QPointer<QIODevice> sound_;
    bool started_ = false;
    bool failed_ = false;
    SoundSink* sink_ = nullptr;
    std::array<char, 4096> chunk_{};
};

// Opens QMediaDevices' default input when it takes the format exactly.
class QtSoundStreamOpener final : public SoundStreamOpener {
public:
    std::unique_ptr<SoundStream> Open(const WaveFormatEx& format, WaveResult& failure) override;
};

}  // namespace tessarine
