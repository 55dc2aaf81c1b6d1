// What recording costs, measured from outside the block cycle: a private
// PulseAudio server plays a tone into its default source and the system wave
// input records it through one buffer queued again at once, as the capture
// does, with no analysis. Reports the CPU share of this process (all its
// threads) and of the sound server over the run, as percentages of one core.
#include "platform/audio/pulse_test_server.h"
#include "platform/audio/system_wave_input.h"
#include "platform/audio/wave_in_notice.h"
#include "support/event_loop.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <numbers>

namespace tessarine {
namespace {

constexpr std::chrono::seconds Recording{20};

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The server's user and system time, from its folder beside its socket.
double ServerCpuSeconds(const QString& address) {
    const QString folder = address.mid(QStringLiteral("unix:").size()).section('/', 0, -2);
    QFile pidFile(folder + "/pid");
    if (!pidFile.open(QIODevice::ReadOnly)) return 0;
    QFile stat("/proc/" + QString::fromLatin1(pidFile.readAll().trimmed()) + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
    // Fields 14 and 15 of the whole line; the split starts after field 2.
    return (fields.value(12).toDouble() + fields.value(13).toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class Requeue final : public QObject {
public:
    WaveInput* Input = nullptr;
    std::size_t Blocks = 0;

protected:
    void customEvent(QEvent* event) override {
        if (const WaveInDataEvent* data = WaveInDataEvent::From(event)) {
            ++Blocks;
            Input->AddBuffer(data->Handle(), data->Header());
        }
    }
};

void BM_SoundInputCpu(benchmark::State& benchState) {
    for (auto _ : benchState) {
        PulseTestServer server;
        std::vector<std::int16_t> tone(static_cast<std::size_t>(60 * 22050));
        for (std::size_t k = 0; k < tone.size(); ++k) {
            tone[k] = static_cast<std::int16_t>(
                std::lround(8000 * std::sin(2 * std::numbers::pi * 100 * static_cast<double>(k) / 22050)));
        }
        const auto player = server.Play(tone);

        const auto input = MakeSystemWaveInput();
        Requeue receiver;
        receiver.Input = input.get();
        std::vector<char> buffer(2048);
        WaveHdr header{buffer.data(), 2048, 0, 0};
        HWaveIn handle = NoWaveIn;
        input->Open(handle, MakeCaptureFormat(), &receiver);
        input->PrepareHeader(handle, &header);
        input->AddBuffer(handle, &header);
        input->Start(handle);
        // The start and the first blocks are left out.
        RunEventLoopFor(std::chrono::seconds(2));

        const std::size_t blocks0 = receiver.Blocks;
        const double process0 = ProcessCpuSeconds();
        const double server0 = ServerCpuSeconds(server.Address());
        const auto start = std::chrono::steady_clock::now();
        RunEventLoopFor(Recording);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double process = ProcessCpuSeconds() - process0;
        const double serverCpu = ServerCpuSeconds(server.Address()) - server0;

        input->Reset(handle);
        input->UnprepareHeader(handle, &header);
        input->Close(handle);
        QCoreApplication::processEvents();

        benchState.SetIterationTime(process / wall);
        benchState.counters["process_cpu_pct"] = 100 * process / wall;
        benchState.counters["server_cpu_pct"] = 100 * serverCpu / wall;
        benchState.counters["blocks_per_s"] = static_cast<double>(receiver.Blocks - blocks0) / wall;
    }
}
BENCHMARK(BM_SoundInputCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessarine
