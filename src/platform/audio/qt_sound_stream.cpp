#include "platform/audio/qt_sound_stream.h"

#include <QIODevice>
#include <QMediaDevices>

#include <iostream>

namespace tessarine {

namespace {

// A quarter of a 1024-sample block: a full buffer is noticed within about
// 12 ms, and the source wakes no more often than that.
constexpr qsizetype ChunkFrames = 256;

QAudioFormat ToQtFormat(const WaveFormatEx& format) {
    QAudioFormat qtFormat;
    qtFormat.setSampleRate(static_cast<int>(format.SamplesPerSec));
    qtFormat.setChannelCount(format.Channels);
    qtFormat.setSampleFormat(format.BitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return qtFormat;
}

// Errors after which the source delivers nothing more.
bool EndsTheSource(QAudio::Error error) {
    return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

}  // namespace

QtSoundStream::QtSoundStream(const QAudioDevice& device, const QAudioFormat& format, qsizetype chunkBytes)
    : FSource(device, format) {
    FSource.setBufferSize(chunkBytes);
    connect(&FSource, &QAudioSource::stateChanged, this, &QtSoundStream::WatchState);
}

QtSoundStream::~QtSoundStream() {
    Stop();
    // The source may still signal while it is destroyed, after this body.
    disconnect(&FSource, nullptr, this, nullptr);
}

bool QtSoundStream::Failed() const {
    return FFailed || EndsTheSource(FSource.error()) || (FStarted && FSound.isNull());
}

void QtSoundStream::Start(SoundSink& sink) {
    Stop();
    if (Failed()) {
        return;
    }
    FSink = &sink;
    FStarted = true;
    FSound = FSource.start();
    if (FSound) {
        connect(FSound.data(), &QIODevice::readyRead, this, &QtSoundStream::PassOn);
    }
}

void QtSoundStream::Stop() {
    LetGoOfTheSound();
    FStarted = false;
    // A source that failed has stopped already, and its device is gone.
    if (FSource.state() != QAudio::StoppedState) {
        FSource.stop();
    }
}

void QtSoundStream::PassPending() {
    PassOn();
}

void QtSoundStream::LetGoOfTheSound() {
    if (FSound) {
        disconnect(FSound.data(), nullptr, this, nullptr);
    }
    FSound = nullptr;
    FSink = nullptr;
}

void QtSoundStream::WatchState(QAudio::State /*state*/) {
    if (FFailed || !EndsTheSource(FSource.error())) {
        return;
    }
    FFailed = true;
    LetGoOfTheSound();
    std::cerr << "Tessarine: the sound input stopped (audio error " << static_cast<int>(FSource.error())
              << "); the next start opens the default input again" << std::endl;
}

void QtSoundStream::PassOn() {
    qint64 got = 0;
    while (FSound && FSink != nullptr && !FFailed &&
           (got = FSound->read(FChunk.data(), static_cast<qint64>(FChunk.size()))) > 0) {
        FSink->OnSound(std::span<const char>(FChunk.data(), static_cast<std::size_t>(got)));
    }
}

std::unique_ptr<SoundStream> QtSoundStreamOpener::Open(const WaveFormatEx& format, WaveResult& failure) {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        failure = WaveResult::NoDevice;
        return nullptr;
    }
    const QAudioFormat qtFormat = ToQtFormat(format);
    if (!device.isFormatSupported(qtFormat)) {
        failure = WaveResult::BadFormat;
        return nullptr;
    }
    return std::make_unique<QtSoundStream>(device, qtFormat, ChunkFrames * format.BlockAlign);
}

}  // namespace tessarine
