#pragma once

#include "platform/audio/pulse_connection.h"
#include "platform/audio/pulse_record_stream.h"
#include "platform/audio/pulse_timer.h"
#include "platform/audio/sound_inbox.h"
#include "platform/audio/sound_outage_notice.h"
#include "platform/audio/sound_stream.h"
#include "platform/audio/sound_timeline.h"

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
// It never fails for good: while the server is gone, refuses us, has no
// source or sends nothing, the stream keeps trying, and meanwhile hands on
// silence at the real-time rate, so whatever shows the sound falls as it
// does for silence. Silence stands in only for time that has no sound: from
// the moment the server is gone, after QuietLimit without sound from a
// stream that was recording, and after StartLimit for one that has not
// begun. Sound that a held-up server then sends late, for time that silence
// already stood in for, is dropped (SoundTimeline). A line on standard error
// says when the sound has stopped for NoticeAfter, and why, and one when
// sound is handed on again.
//
// Every call returns at once, whatever the server does: none waits for it.
class PulseSoundStream final : public QObject, public SoundStream, private RecordedSoundReceiver {
public:
    using Clock = SoundStream::Clock;

    // A stream that was recording and has given nothing for this long has
    // stopped. A healthy server kept a stream waiting 170 ms at the most
    // with five busy processes on every core (load 39), 90 ms with two.
    static constexpr std::chrono::milliseconds QuietLimit{500};
    // A recording that has not begun this long after it was asked for will
    // not begin soon: the server does not answer. A healthy server began
    // one within 65 ms on the same busy machine.
    static constexpr std::chrono::milliseconds StartLimit{2000};
    // Long enough that the first sound of a slow start is no news.
    static constexpr std::chrono::milliseconds NoticeAfter{1000};

    PulseSoundStream(std::shared_ptr<PulseConnection> connection, std::shared_ptr<SoundOutageNotice> notice,
                     const pa_sample_spec& format, std::uint32_t fragmentBytes);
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
    void OnRecordingDown() override;
    // Places a piece of sound that arrived now on the timeline; returns how
    // many of its last bytes are new.
    std::size_t Place(std::size_t bytes);
    void OnQuiet();
    std::chrono::milliseconds LimitNow() const;
    void Deliver();

    std::shared_ptr<PulseConnection> connection_;
    std::size_t frameBytes_;
    SoundSink* sink_ = nullptr;
    std::vector<char> taken_;  // on the stream's own thread only

    // Guarded by the connection's lock.
    SoundInbox inbox_;
    bool deliveryPosted_ = false;
    std::size_t wantedBytes_ = 1;  // what the sink needs before it is woken
    std::optional<PulseRecordStream> record_;
    std::optional<PulseTimer> quietTimer_;
    std::shared_ptr<SoundOutageNotice> notice_;
    SoundTimeline timeline_;
    Clock::time_point heardAt_;  // the last sound from the server, or the start
};

// Opens streams on one connection, made with the first stream and kept for
// the opener's life.
class PulseSoundStreamOpener final : public SoundStreamOpener {
public:
    std::unique_ptr<SoundStream> Open(const WaveFormatEx& format, WaveResult& failure) override;

private:
    std::shared_ptr<PulseConnection> connection_;
    std::shared_ptr<SoundOutageNotice> notice_ = std::make_shared<SoundOutageNotice>();
};

}  // namespace tessarine
