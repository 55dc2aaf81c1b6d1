#include "platform/audio/pulse_record_stream.h"

#include "platform/audio/sound_trouble.h"

#include <pulse/context.h>
#include <pulse/operation.h>
#include <pulse/stream.h>

#include <utility>

namespace tessarine {

PulseRecordStream::PulseRecordStream(PulseConnection& connection, const pa_sample_spec& format,
                                     std::uint32_t fragmentBytes, RecordedSoundReceiver& receiver)
    : connection_(connection),
      format_(format),
      fragmentBytes_(fragmentBytes),
      receiver_(receiver),
      trouble_(UnansweringServerTrouble()) {}

PulseRecordStream::~PulseRecordStream() { Want(false); }

void PulseRecordStream::Want(bool wanted) {
    if (wanted == wanted_) {
        return;
    }
    wanted_ = wanted;
    if (wanted) {
        // A new recording starts, whatever became of the last one.
        down_ = false;
        trouble_ = UnansweringServerTrouble();
        connection_.AddUser(*this);
    } else {
        connection_.RemoveUser(*this);
        Drop();
    }
}

PulseRecordStream::Phase PulseRecordStream::Now() const {
    if (down_) {
        return Phase::Down;
    }
    return stream_ != nullptr && heard_ ? Phase::Flowing : Phase::Starting;
}

void PulseRecordStream::AskServer() {
    StopAsking();
    answered_ = false;
    if (stream_ == nullptr || pa_stream_get_state(stream_) != PA_STREAM_READY) {
        return;
    }
    asking_ = pa_stream_update_timing_info(
        stream_,
        [](pa_stream*, int success, void* self) { static_cast<PulseRecordStream*>(self)->answered_ = success != 0; },
        this);
}

void PulseRecordStream::StopAsking() {
    if (asking_ == nullptr) {
        return;
    }
    // A question still open is never answered to a stream that went.
    if (pa_operation_get_state(asking_) == PA_OPERATION_RUNNING) {
        pa_operation_cancel(asking_);
    }
    pa_operation_unref(asking_);
    asking_ = nullptr;
}

std::string PulseRecordStream::Trouble() const {
    if (down_ || stream_ == nullptr || pa_stream_get_state(stream_) != PA_STREAM_READY) {
        return trouble_;
    }
    if (pa_stream_is_suspended(stream_) == 1) {
        return SuspendedSourceTrouble();
    }
    return answered_ ? SilentSourceTrouble() : UnansweringServerTrouble();
}

bool PulseRecordStream::UseContext(pa_context& context) {
    // Only a wanted stream is a user of the connection.
    if (stream_ == nullptr) {
        Connect(context);
    }
    return stream_ != nullptr;
}

void PulseRecordStream::LoseContext(int error) {
    Drop();
    GoDown(ConnectionTrouble(error));
}

void PulseRecordStream::Connect(pa_context& context) {
    stream_ = pa_stream_new(&context, "Colour music", &format_, nullptr);
    if (stream_ == nullptr) {
        GoDown(RecordStreamTrouble(pa_context_errno(&context)));
        return;
    }
    pa_stream_set_state_callback(
        stream_, [](pa_stream*, void* self) { static_cast<PulseRecordStream*>(self)->WatchState(); }, this);
    pa_stream_set_read_callback(
        stream_, [](pa_stream*, std::size_t, void* self) { static_cast<PulseRecordStream*>(self)->Read(); }, this);
    // The server hands the sound on in pieces of fragmentBytes and keeps the
    // source's own latency as short as that, so a block is complete soon
    // after its last sample was heard.
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = static_cast<std::uint32_t>(-1);
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = fragmentBytes_;
    if (pa_stream_connect_record(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY) < 0) {
        Drop();
        GoDown(RecordStreamTrouble(pa_context_errno(&context)));
        return;
    }
    // The trouble that brought the last one down stands until this one is
    // ready: the server has not answered yet.
    down_ = false;
    heard_ = false;
}

void PulseRecordStream::Drop() {
    StopAsking();
    if (stream_ == nullptr) {
        return;
    }
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    // Only asks the server to end it; nothing waits for the answer.
    if (pa_stream_get_state(stream_) == PA_STREAM_CREATING || pa_stream_get_state(stream_) == PA_STREAM_READY) {
        pa_stream_disconnect(stream_);
    }
    pa_stream_unref(stream_);
    stream_ = nullptr;
}

void PulseRecordStream::GoDown(std::string trouble) {
    trouble_ = std::move(trouble);
    down_ = true;
    if (wanted_) {
        receiver_.OnRecordingDown();
    }
}

void PulseRecordStream::WatchState() {
    switch (pa_stream_get_state(stream_)) {
    case PA_STREAM_READY:
        trouble_ = UnansweringServerTrouble();
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: {
        // The source went and nothing could take its place, or the
        // server refused the stream: try again in a while.
        const int error = pa_context_errno(pa_stream_get_context(stream_));
        Drop();
        connection_.TryAgainLater();
        GoDown(RecordStreamTrouble(error));
        break;
    }
    default:
        break;
    }
}

void PulseRecordStream::Read() {
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (stream_ != nullptr && pa_stream_peek(stream_, &data, &bytes) == 0 && bytes > 0) {
        heard_ = true;
        if (data != nullptr) {
            receiver_.OnRecorded(std::span<const char>(static_cast<const char*>(data), bytes));
        } else {
            receiver_.OnRecordedHole(bytes);
        }
        pa_stream_drop(stream_);
    }
}

}  // namespace tessarine
