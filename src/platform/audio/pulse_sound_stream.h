#pragma once

#include "platform/audio/pulse_connection.h"
#include "platform/audio/pulse_record_stream.h"
#include "platform/audio/pulse_timer.h"
#include "platform/audio/sound_inbox.h"
#include "platform/audio/sound_stream.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace tessarine {

// The system's default input through the program's own PulseAudio
// connection. The sound is recorded on the connection's thread and handed
// on, from the event loop of the thread that made the stream, to the sink.
//
// The sink is woken only once it has something to do: when the sound that
// completes its next block has come (see SoundStream::Want), not for every
// piece the server sends.
//
// It never fails for good: while the server is gone, frozen or has no
// source, the stream keeps trying, and meanwhile hands on silence at the
// real-time rate, so whatever shows the sound falls as it does for silence.
// One line on standard error says when the sound has stopped for
// NoticeAfter and one when it is back.
//
// Every call returns at once, whatever the server does: none waits for it.
class PulseSoundStream final : public QObject, public SoundStream, private RecordedSoundReceiver {
public:
    // No sound for this long counts as none coming: from then on silence is
    // handed on in its place.
    static constexpr std::chrono::milliseconds QuietLimit{250};
    // Long enough that the first sound of a slow start is no news.
    static constexpr std::chrono::milliseconds NoticeAfter{1000};

    PulseSoundStream(std::shared_ptr<PulseConnection> connection, const pa_sample_spec& format,
                     std::uint32_t fragmentBytes);
    ~PulseSoundStream() override;

    void Start(SoundSink& sink) override;
    void Stop() override;
    void PassPending() override;
    void Want(std::size_t bytes) override;
    Clock::time_point Now() const override { return Clock::now(); }

protected:
    void customEvent(QEvent* event) override;

private:
    // On the connection's thread, with its lock held.
    void OnRecorded(std::span<const char> sound) override;
    void OnRecordedHole(std::size_t bytes) override;
    void OnQuiet();
    void Deliver();

    std::shared_ptr<PulseConnection> connection_;
    std::size_t frameBytes_;
    double framesPerSecond_;
    SoundSink* sink_ = nullptr;
    std::vector<char> taken_;  // on the stream's own thread only

    // Guarded by the connection's lock.
    SoundInbox inbox_;
    bool deliveryPosted_ = false;
    std::size_t wantedBytes_ = 1;  // what the sink needs before it is woken
    std::optional<PulseRecordStream> record_;
    std::optional<PulseTimer> quietTimer_;
    Clock::time_point soundUntil_;  // the input's time that the sound handed on covers
    Clock::time_point heardAt_;     // the last sound from the server, or the start
    bool toldQuiet_ = false;        // the stop has been told on standard error
};

// Opens streams on one connection, made with the first stream and kept for
// the opener's life.
class PulseSoundStreamOpener final : public SoundStreamOpener {
public:
    std::unique_ptr<SoundStream> Open(const WaveFormatEx& format, WaveResult& failure) override;

private:
    std::shared_ptr<PulseConnection> connection_;
};

}  // namespace tessarine
