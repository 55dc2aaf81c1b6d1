#include "platform/audio/pulse_sound_stream.h"

#include "platform/audio/posted_hand_over.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <utility>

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

PulseSoundStream::PulseSoundStream(std::shared_ptr<PulseConnection> connection,
                                   std::shared_ptr<SoundOutageNotice> notice, const pa_sample_spec& format,
                                   std::uint32_t fragmentBytes)
    : connection_(std::move(connection)),
      frameBytes_(pa_frame_size(&format)),
      inbox_(frameBytes_, static_cast<std::size_t>(InboxSeconds * format.rate) * frameBytes_),
      notice_(std::move(notice)),
      timeline_(format.rate) {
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
    heardAt_ = Clock::now();
    timeline_.Start(heardAt_);
    quietTimer_->ArmIn(QuietLimit);
    record_->Want(true);
}

void PulseSoundStream::Stop() {
    sink_ = nullptr;
    const PulseConnection::Lock lock(*connection_);
    record_->Want(false);
    quietTimer_->Disarm();
    inbox_.Clear();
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
    HandedOver(event);
    if (event->type() == DeliveryEvent()) {
        PassPending();
        return;
    }
    QObject::customEvent(event);
}

void PulseSoundStream::OnRecorded(std::span<const char> sound) {
    inbox_.Put(sound.last(Place(sound.size())));
    Deliver();
}

void PulseSoundStream::OnRecordedHole(std::size_t bytes) {
    // Sound the server lost: silence keeps the time.
    inbox_.PutSilence(Place(bytes));
    Deliver();
}

void PulseSoundStream::OnRecordingDown() {
    // Nothing comes until the server is back: silence stands in from now.
    OnQuiet();
}

std::size_t PulseSoundStream::Place(std::size_t bytes) {
    heardAt_ = Clock::now();
    const SoundTimeline::Placed placed = timeline_.Place(bytes / frameBytes_, heardAt_);
    inbox_.PutSilence(placed.silenceBefore * frameBytes_);
    if (placed.fresh > 0) {
        notice_->Back();
    }
    return placed.fresh * frameBytes_;
}

std::chrono::milliseconds PulseSoundStream::LimitNow() const {
    switch (record_->Now()) {
    case PulseRecordStream::Phase::Down:
        return std::chrono::milliseconds::zero();
    case PulseRecordStream::Phase::Starting:
        return StartLimit;
    case PulseRecordStream::Phase::Flowing:
        break;
    }
    return QuietLimit;
}

void PulseSoundStream::OnQuiet() {
    const Clock::time_point now = Clock::now();
    if (!timeline_.StandingIn()) {
        // The timer is not moved for every piece of sound, which would cost
        // a wake-up each; it looks again once the latest could be too old.
        const std::chrono::milliseconds limit = LimitNow();
        if (now - heardAt_ < limit) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(heardAt_ + limit - now);
            quietTimer_->ArmIn(std::min<std::chrono::microseconds>(left, QuietLimit));
            return;
        }
        timeline_.StandIn(heardAt_);
        // Whether the server still answers tells a hung server from a
        // source that sends nothing, before the notice names either.
        record_->AskServer();
    }
    if (now - heardAt_ >= NoticeAfter) {
        notice_->Stopped(record_->Trouble());
    }
    if (const std::size_t frames = timeline_.SilenceTo(now); frames > 0) {
        inbox_.PutSilence(frames * frameBytes_);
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
    auto* event = new QEvent(DeliveryEvent());
    HandingOver(event);
    QCoreApplication::postEvent(this, event);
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
    return std::make_unique<PulseSoundStream>(connection_, notice_, spec, FragmentFrames * format.BlockAlign);
}

}  // namespace tessarine
