/*
 * Opens the default input through Qt's audio source and passes what it reads to a sink on the
 * opening thread. Start stops any earlier run, starts the source in pull mode and connects the
 * device it gets, so each readyRead runs PassOn; PassPending reads the same way on request.
 * WatchState marks the stream failed once the source reports an error that ends it, and from then
 * on Start does nothing.
 */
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
    // Any width other than 8 bits is asked for as 16-bit signed; the opener then checks that the
    // device takes it.
    qtFormat.setSampleFormat(format.BitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return qtFormat;
}

// Errors after which the source delivers nothing more.
bool EndsTheSource(QAudio::Error error) {
    return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

}  // namespace

QtSoundStream::QtSoundStream(const QAudioDevice& device, const QAudioFormat& format, qsizetype chunkBytes)
    : source_(device, format) {
    source_.setBufferSize(chunkBytes);
    connect(&source_, &QAudioSource::stateChanged, this, &QtSoundStream::WatchState);
}

QtSoundStream::~QtSoundStream() {
    Stop();
    // The source may still signal while it is destroyed, after this body.
    disconnect(&source_, nullptr, this, nullptr);
}

bool QtSoundStream::Failed() const {
    // started_ with a null sound_ means start() gave no device, or Qt has destroyed the one it
    // gave.
    return failed_ || EndsTheSource(source_.error()) || (started_ && sound_.isNull());
}

void QtSoundStream::Start(SoundSink& sink) {
    // Stopping first lets Start run again without leaving the old device connected to PassOn.
    Stop();
    if (Failed()) {
        return;
    }
    sink_ = &sink;
    started_ = true;
    sound_ = source_.start();
    // Without a device nothing is ever read.
    if (sound_) {
        connect(sound_.data(), &QIODevice::readyRead, this, &QtSoundStream::PassOn);
    }
}

void QtSoundStream::Stop() {
    LetGoOfTheSound();
    started_ = false;
    // A source that failed has stopped already, and its device is gone.
    if (source_.state() != QAudio::StoppedState) {
        source_.stop();
    }
}

void QtSoundStream::PassPending() { PassOn(); }

void QtSoundStream::LetGoOfTheSound() {
    if (sound_) {
        disconnect(sound_.data(), nullptr, this, nullptr);
    }
    sound_ = nullptr;
    sink_ = nullptr;
}

void QtSoundStream::WatchState(QAudio::State /*state*/) {
    // Only the first error that ends the source is told; other state changes pass.
    if (failed_ || !EndsTheSource(source_.error())) {
        return;
    }
    failed_ = true;
    LetGoOfTheSound();
    std::cerr << "Tessarine: the sound input stopped (audio error " << static_cast<int>(source_.error())
              << "); the next start opens the default input again" << std::endl;
}

// Reads at most 4096 bytes at a time until the device has nothing left. A sink that calls Stop
// during OnSound clears sink_, which ends the loop at the next check.
void QtSoundStream::PassOn() {
    qint64 got = 0;
    while (sound_ && sink_ != nullptr && !failed_ &&
           (got = sound_->read(chunk_.data(), static_cast<qint64>(chunk_.size()))) > 0) {
        sink_->OnSound(std::span<const char>(chunk_.data(), static_cast<std::size_t>(got)));
    }
}

std::unique_ptr<SoundStream> QtSoundStreamOpener::Open(const WaveFormatEx& format, WaveResult& failure) {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    // A null device means the system has no input at all.
    if (device.isNull()) {
        failure = WaveResult::NoDevice;
        return nullptr;
    }
    const QAudioFormat qtFormat = ToQtFormat(format);
    if (!device.isFormatSupported(qtFormat)) {
        failure = WaveResult::BadFormat;
        return nullptr;
    }
    // For 16-bit stereo BlockAlign is 4, so the source gathers 256 × 4 = 1024 bytes.
    return std::make_unique<QtSoundStream>(device, qtFormat, ChunkFrames * format.BlockAlign);
}

}  // namespace tessarine
