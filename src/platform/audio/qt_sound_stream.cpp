#include "platform/audio/qt_sound_stream.h"

#include <QIODevice>
#include <QMediaDevices>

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

}  // namespace

QtSoundStream::QtSoundStream(const QAudioDevice& device, const QAudioFormat& format, qsizetype chunkBytes)
    : FSource(device, format) {
    FSource.setBufferSize(chunkBytes);
}

QtSoundStream::~QtSoundStream() {
    Stop();
}

void QtSoundStream::Start(SoundSink& sink) {
    Stop();
    FSink = &sink;
    FSound = FSource.start();
    if (FSound != nullptr) {
        connect(FSound, &QIODevice::readyRead, this, &QtSoundStream::PassOn);
    }
}

void QtSoundStream::Stop() {
    if (FSound != nullptr) {
        disconnect(FSound, nullptr, this, nullptr);
        FSound = nullptr;
    }
    FSink = nullptr;
    FSource.stop();
}

void QtSoundStream::PassPending() {
    PassOn();
}

void QtSoundStream::PassOn() {
    qint64 got = 0;
    while (FSound != nullptr && FSink != nullptr &&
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
