/*
 * Drives the real WaveInDriver with streams the test controls. The driver opens streams through
 * ManualOpener. Each ManualStream adds itself to the shared Streams list when made and removes
 * itself when destroyed. The test's calls push sound into every listed stream and, depending on
 * the hold setting, hand it to the sink the driver started. Every WaveInput call goes to the
 * driver and is logged with its result, which is returned unchanged.
 */
#include "platform/audio/fake_wave_input.h"

#include <algorithm>

namespace tessarine {

namespace {

class ManualStream;

}  // namespace

// The open streams and what opening one does next.
class FakeWaveInput::Streams {
public:
    std::vector<ManualStream*> Open;
    WaveResult OpenFailure = WaveResult::NoError;
    SoundStream::Clock::time_point Now{};
    // When true, sound waits in a stream until the amount last asked for through Want has arrived.
    bool HoldUntilWanted = false;
};

namespace {

class ManualStream final : public SoundStream {
public:
    explicit ManualStream(FakeWaveInput::Streams& streams) : streams_(streams) { streams_.Open.push_back(this); }
    ~ManualStream() override { std::erase(streams_.Open, this); }

    void Start(SoundSink& sink) override { sink_ = &sink; }
    void Stop() override {
        sink_ = nullptr;
        // Dropping pending sound here means nothing from before a stop reaches the next Start.
        pending_.clear();
    }
    void PassPending() override { Pass(); }
    void Want(std::size_t bytes) override {
        wanted_ = bytes;
        if (streams_.HoldUntilWanted) PassWhenWanted();
    }
    Clock::time_point Now() const override { return streams_.Now; }

    bool Running() const { return sink_ != nullptr; }

    void Arrive(std::span<const char> bytes) {
        // Sound that reaches a stream that has not been started is dropped, not kept.
        if (Running()) {
            pending_.insert(pending_.end(), bytes.begin(), bytes.end());
        }
    }
    void Pass() {
        if (Running() && !pending_.empty()) {
            const std::vector<char> sound = std::move(pending_);
            // The moved-from vector is cleared, so a sink that calls back into this stream finds
            // nothing pending.
            pending_.clear();
            sink_->OnSound(sound);
        }
    }
    // As a stream that holds sound back does.
    void PassWhenWanted() {
        // While holding, a want of 2048 bytes with 1000 pending passes nothing; once 1048 more
        // bytes arrive, all 2048 go at once. wanted_ starts at 1, so any pending sound is enough.
        if (!streams_.HoldUntilWanted || pending_.size() >= wanted_) Pass();
    }

private:
    FakeWaveInput::Streams& streams_;
    SoundSink* sink_ = nullptr;
    std::vector<char> pending_;
    std::size_t wanted_ = 1;
};

class ManualOpener final : public SoundStreamOpener {
public:
    explicit ManualOpener(FakeWaveInput::Streams& streams) : streams_(streams) {}

    std::unique_ptr<SoundStream> Open(const WaveFormatEx&, WaveResult& failure) override {
        // Once a failure is set, every open fails with that result, whatever the format.
        if (streams_.OpenFailure != WaveResult::NoError) {
            failure = streams_.OpenFailure;
            return nullptr;
        }
        return std::make_unique<ManualStream>(streams_);
    }

private:
    FakeWaveInput::Streams& streams_;
};

}  // namespace

FakeWaveInput::FakeWaveInput()
    : streams_(std::make_unique<Streams>()), driver_(std::make_unique<ManualOpener>(*streams_)) {}

FakeWaveInput::~FakeWaveInput() = default;

void FakeWaveInput::SetOpenFailure(WaveResult failure) { streams_->OpenFailure = failure; }

void FakeWaveInput::AdvanceClock(std::chrono::microseconds time) { streams_->Now += time; }

void FakeWaveInput::DeliverSound(std::span<const std::int16_t> samples) {
    ArriveSound(samples);
    PassArrivedSound();
}

void FakeWaveInput::ArriveSound(std::span<const std::int16_t> samples) {
    // Each sample is two bytes, so 1024 samples arrive as 2048 bytes.
    const std::span<const char> bytes(reinterpret_cast<const char*>(samples.data()), samples.size_bytes());
    for (ManualStream* stream : streams_->Open) {
        stream->Arrive(bytes);
    }
}

void FakeWaveInput::DeliverBytes(std::span<const char> bytes) {
    for (ManualStream* stream : streams_->Open) {
        stream->Arrive(bytes);
    }
    PassArrivedSound();
}

void FakeWaveInput::PassArrivedSound() {
    // A copy: a sink may not close a device, but the list must not move under us anyway.
    const std::vector<ManualStream*> streams = streams_->Open;
    for (ManualStream* stream : streams) {
        stream->PassWhenWanted();
    }
}

void FakeWaveInput::HoldSoundUntilWanted(bool hold) { streams_->HoldUntilWanted = hold; }

std::vector<std::string> FakeWaveInput::CallNames() const {
    std::vector<std::string> names;
    for (const WaveInCall& call : calls_) {
        names.push_back(call.Name);
    }
    return names;
}

std::size_t FakeWaveInput::RunningStreamCount() const {
    // Counts only streams that have a sink, that is, streams started and not stopped since.
    return static_cast<std::size_t>(std::count_if(streams_->Open.begin(), streams_->Open.end(),
                                                  [](const ManualStream* stream) { return stream->Running(); }));
}

WaveResult FakeWaveInput::Record(const char* name, HWaveIn handle, WaveHdr* header, WaveResult result) {
    // Returning the result untouched makes each wrapper give back exactly what the driver
    // returned.
    calls_.push_back(WaveInCall{name, handle, header, result});
    return result;
}

WaveResult FakeWaveInput::Open(HWaveIn& handle, const WaveFormatEx& format, QObject* receiver) {
    // The driver fills in handle before the call is logged, so the log holds the new handle.
    const WaveResult result = driver_.Open(handle, format, receiver);
    return Record("Open", handle, nullptr, result);
}

WaveResult FakeWaveInput::PrepareHeader(HWaveIn handle, WaveHdr* header) {
    return Record("PrepareHeader", handle, header, driver_.PrepareHeader(handle, header));
}

WaveResult FakeWaveInput::AddBuffer(HWaveIn handle, WaveHdr* header) {
    return Record("AddBuffer", handle, header, driver_.AddBuffer(handle, header));
}

WaveResult FakeWaveInput::Start(HWaveIn handle) { return Record("Start", handle, nullptr, driver_.Start(handle)); }

WaveResult FakeWaveInput::Reset(HWaveIn handle) { return Record("Reset", handle, nullptr, driver_.Reset(handle)); }

WaveResult FakeWaveInput::UnprepareHeader(HWaveIn handle, WaveHdr* header) {
    return Record("UnprepareHeader", handle, header, driver_.UnprepareHeader(handle, header));
}

WaveResult FakeWaveInput::Close(HWaveIn handle) { return Record("Close", handle, nullptr, driver_.Close(handle)); }

}  // namespace tessarine
