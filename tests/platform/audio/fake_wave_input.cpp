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
};

namespace {

class ManualStream final : public SoundStream {
public:
    explicit ManualStream(FakeWaveInput::Streams& streams) : FStreams(streams) { FStreams.Open.push_back(this); }
    ~ManualStream() override { std::erase(FStreams.Open, this); }

    void Start(SoundSink& sink) override {
        if (!FFailed) FSink = &sink;
    }
    void Stop() override {
        FSink = nullptr;
        FPending.clear();
    }
    void PassPending() override { Pass(); }
    Clock::time_point Now() const override { return FStreams.Now; }

    bool Running() const { return FSink != nullptr; }
    bool Failed() const override { return FFailed; }
    void Fail() {
        FFailed = true;
        FSink = nullptr;
        FPending.clear();
    }

    void Arrive(std::span<const char> bytes) {
        if (Running()) {
            FPending.insert(FPending.end(), bytes.begin(), bytes.end());
        }
    }
    void Pass() {
        if (Running() && !FPending.empty()) {
            const std::vector<char> sound = std::move(FPending);
            FPending.clear();
            FSink->OnSound(sound);
        }
    }

private:
    FakeWaveInput::Streams& FStreams;
    SoundSink* FSink = nullptr;
    std::vector<char> FPending;
    bool FFailed = false;
};

class ManualOpener final : public SoundStreamOpener {
public:
    explicit ManualOpener(FakeWaveInput::Streams& streams) : FStreams(streams) {}

    std::unique_ptr<SoundStream> Open(const WaveFormatEx&, WaveResult& failure) override {
        if (FStreams.OpenFailure != WaveResult::NoError) {
            failure = FStreams.OpenFailure;
            return nullptr;
        }
        return std::make_unique<ManualStream>(FStreams);
    }

private:
    FakeWaveInput::Streams& FStreams;
};

}  // namespace

FakeWaveInput::FakeWaveInput()
    : FStreams(std::make_unique<Streams>()), FDriver(std::make_unique<ManualOpener>(*FStreams)) {}

FakeWaveInput::~FakeWaveInput() = default;

void FakeWaveInput::SetOpenFailure(WaveResult failure) {
    FStreams->OpenFailure = failure;
}

void FakeWaveInput::AdvanceClock(std::chrono::microseconds time) {
    FStreams->Now += time;
}

void FakeWaveInput::DeliverSound(std::span<const std::int16_t> samples) {
    ArriveSound(samples);
    PassArrivedSound();
}

void FakeWaveInput::ArriveSound(std::span<const std::int16_t> samples) {
    const std::span<const char> bytes(reinterpret_cast<const char*>(samples.data()), samples.size_bytes());
    for (ManualStream* stream : FStreams->Open) {
        stream->Arrive(bytes);
    }
}

void FakeWaveInput::DeliverBytes(std::span<const char> bytes) {
    for (ManualStream* stream : FStreams->Open) {
        stream->Arrive(bytes);
    }
    PassArrivedSound();
}

void FakeWaveInput::FailStreams() {
    for (ManualStream* stream : FStreams->Open) {
        stream->Fail();
    }
}

void FakeWaveInput::PassArrivedSound() {
    // A copy: a sink may not close a device, but the list must not move under us anyway.
    const std::vector<ManualStream*> streams = FStreams->Open;
    for (ManualStream* stream : streams) {
        stream->Pass();
    }
}

std::vector<std::string> FakeWaveInput::CallNames() const {
    std::vector<std::string> names;
    for (const WaveInCall& call : FCalls) {
        names.push_back(call.Name);
    }
    return names;
}

std::size_t FakeWaveInput::RunningStreamCount() const {
    return static_cast<std::size_t>(std::count_if(FStreams->Open.begin(), FStreams->Open.end(),
                                                  [](const ManualStream* stream) { return stream->Running(); }));
}

WaveResult FakeWaveInput::Record(const char* name, HWaveIn handle, WaveHdr* header, WaveResult result) {
    FCalls.push_back(WaveInCall{name, handle, header, result});
    return result;
}

WaveResult FakeWaveInput::Open(HWaveIn& handle, const WaveFormatEx& format, QObject* receiver) {
    const WaveResult result = FDriver.Open(handle, format, receiver);
    return Record("Open", handle, nullptr, result);
}

WaveResult FakeWaveInput::PrepareHeader(HWaveIn handle, WaveHdr* header) {
    return Record("PrepareHeader", handle, header, FDriver.PrepareHeader(handle, header));
}

WaveResult FakeWaveInput::AddBuffer(HWaveIn handle, WaveHdr* header) {
    return Record("AddBuffer", handle, header, FDriver.AddBuffer(handle, header));
}

WaveResult FakeWaveInput::Start(HWaveIn handle) {
    return Record("Start", handle, nullptr, FDriver.Start(handle));
}

WaveResult FakeWaveInput::Reset(HWaveIn handle) {
    return Record("Reset", handle, nullptr, FDriver.Reset(handle));
}

WaveResult FakeWaveInput::UnprepareHeader(HWaveIn handle, WaveHdr* header) {
    return Record("UnprepareHeader", handle, header, FDriver.UnprepareHeader(handle, header));
}

WaveResult FakeWaveInput::Close(HWaveIn handle) {
    return Record("Close", handle, nullptr, FDriver.Close(handle));
}

}  // namespace tessarine
