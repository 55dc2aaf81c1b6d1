#include "platform/audio/pulse_sound_stream.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tessarine {

namespace {

// The server hands the sound on in pieces of a quarter block (about 12 ms
// at 22050 Hz), so a block is complete that soon after its last sample was
// heard. Larger pieces would wake the server and the stream's thread less
// often, but would show the sound later.
constexpr std::uint32_t FragmentFrames = 256;
// What waits for the stream's thread at most; far more than it ever lets
// pile up while it keeps up.
constexpr double InboxSeconds = 0.5;
// While silence stands in for the sound it is handed on this often.
constexpr std::chrono::milliseconds SilenceStep{20};

QEvent::Type DeliveryEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace

PulseSoundStream::PulseSoundStream(std::shared_ptr<PulseConnection> connection, const pa_sample_spec& format,
                                   std::uint32_t fragmentBytes)
    : connection_(std::move(connection)),
      frameBytes_(pa_frame_size(&format)),
      framesPerSecond_(format.rate),
      inbox_(frameBytes_, static_cast<std::size_t>(InboxSeconds * format.rate) * frameBytes_) {
    taken_.reserve(inbox_.LimitBytes());
    const PulseConnection::Lock lock(*connection_);
    record_.emplace(*connection_, format, fragmentBytes, static_cast<RecordedSoundReceiver&>(*this));
    quietTimer_.emplace(
        connection_->Api(), [](void* self) { static_cast<PulseSoundStream*>(self)->OnQuiet(); }, this);
}

PulseSoundStream::~PulseSoundStream() {
    const PulseConnection::Lock lock(*connection_);
    record_.reset();
    quietTimer_.reset();
}

void PulseSoundStream::Start(SoundSink& sink) {
    sink_ = &sink;
    const PulseConnection::Lock lock(*connection_);
    inbox_.Clear();
    wantedBytes_ = 1;
    soundUntil_ = heardAt_ = Clock::now();
    toldQuiet_ = false;
    quietTimer_->ArmIn(QuietLimit);
    record_->Want(true);
}

void PulseSoundStream::Stop() {
    sink_ = nullptr;
    const PulseConnection::Lock lock(*connection_);
    record_->Want(false);
    quietTimer_->Disarm();
    inbox_.Clear();
    toldQuiet_ = false;
}

void PulseSoundStream::PassPending() {
    {
        const PulseConnection::Lock lock(*connection_);
        inbox_.TakeInto(taken_);
        deliveryPosted_ = false;
    }
    if (sink_ != nullptr && !taken_.empty()) {
        sink_->OnSound(taken_);
    }
}

void PulseSoundStream::Want(std::size_t bytes) {
    const PulseConnection::Lock lock(*connection_);
    wantedBytes_ = bytes;
    Deliver();
}

void PulseSoundStream::customEvent(QEvent* event) {
    if (event->type() == DeliveryEvent()) {
        PassPending();
        return;
    }
    QObject::customEvent(event);
}

void PulseSoundStream::OnRecorded(std::span<const char> sound) {
    inbox_.Put(sound);
    soundUntil_ = heardAt_ = Clock::now();
    if (toldQuiet_) {
        toldQuiet_ = false;
        std::fprintf(stderr, "Tessarine: the sound input is back\n");
    }
    Deliver();
}

void PulseSoundStream::OnRecordedHole(std::size_t bytes) {
    // Sound the server lost: silence keeps the time.
    inbox_.PutSilence(bytes);
    Deliver();
}

void PulseSoundStream::OnQuiet() {
    const Clock::time_point now = Clock::now();
    // The timer is not moved for every piece of sound, which would cost a
    // wake-up each; it looks again once the latest could be too old.
    if (now - heardAt_ < QuietLimit) {
        quietTimer_->ArmIn(std::chrono::duration_cast<std::chrono::microseconds>(heardAt_ + QuietLimit - now));
        return;
    }
    if (!toldQuiet_ && now - heardAt_ >= NoticeAfter) {
        toldQuiet_ = true;
        std::fprintf(stderr, "Tessarine: no sound from the sound input (%s); silence stands in until it is back\n",
                     record_->Trouble().c_str());
    }
    const auto frames = static_cast<std::size_t>(
        std::floor(std::chrono::duration<double>(now - soundUntil_).count() * framesPerSecond_));
    if (frames > 0) {
        inbox_.PutSilence(frames * frameBytes_);
        soundUntil_ += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(frames) / framesPerSecond_));
        Deliver();
    }
    quietTimer_->ArmIn(SilenceStep);
}

void PulseSoundStream::Deliver() {
    // A sink that wants more than the inbox holds, or nothing for now, is
    // woken when it is full, before the oldest sound would go.
    if (deliveryPosted_ || inbox_.Empty() || inbox_.Size() < std::min(wantedBytes_, inbox_.LimitBytes())) {
        return;
    }
    deliveryPosted_ = true;
    // Posting is safe from any thread; the event dies with this object.
    QCoreApplication::postEvent(this, new QEvent(DeliveryEvent()));
}

std::unique_ptr<SoundStream> PulseSoundStreamOpener::Open(const WaveFormatEx& format, WaveResult& failure) {
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16NE;
    spec.rate = format.SamplesPerSec;
    spec.channels = static_cast<std::uint8_t>(format.Channels);
    if (pa_sample_spec_valid(&spec) == 0) {
        failure = WaveResult::BadFormat;
        return nullptr;
    }
    if (!connection_) {
        connection_ = PulseConnection::Start();
        if (!connection_) {
            failure = WaveResult::NoDevice;
            return nullptr;
        }
    }
    return std::make_unique<PulseSoundStream>(connection_, spec, FragmentFrames * format.BlockAlign);
}

}  // namespace tessarine
