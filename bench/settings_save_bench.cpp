// A save into a 1 MiB settings file made of tens of thousands of the program's
// own sections, against a save into a file of the same size with one foreign
// section: erasing the sections must not cost more than reading the file.
// Also a save of the 37 keys into a settings file on the disk, the way the
// save dialog writes it: an ordinary file is replaced (lock, unnamed new file,
// attributes, flush, link, rename), a file with a second name is written
// through (lock, flush). The same values are saved each time, so the second
// writes no byte and needs no copy of the old ones: it measures the cost
// around the write, not the write.
#include "platform/ini/ini_file.h"
#include "settings/settings_save.h"
#include "settings/settings_window.h"

#include <benchmark/benchmark.h>
#include <median_comparison.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace tessarine;

class DesignWindow final : public SettingsWindow {
public:
    std::int32_t ItemIndex(RadioGroupId) const override { return 0; }
    bool Checked(CheckBoxId) const override { return true; }
    double Value(SpinEditId edit) const override { return edit == SpinEditId::bAll ? 200.0 : 90.0; }
    double Value(ChannelEditId) const override { return 0.0; }
    void SetItemIndex(RadioGroupId, std::int32_t) override {}
    void SetChecked(CheckBoxId, bool) override {}
    void SetValue(SpinEditId, double) override {}
    void SetValue(ChannelEditId, double) override {}
    void SetPosition(TrackBarId, std::int32_t) override {}
    void SetPosition(LevelTrackBarId, std::int32_t) override {}
    void ApplyWorkMode(std::int32_t) override {}
};

constexpr std::size_t FileSize = 1000 * 1024;  // leaves room for what the save adds

// Lines repeated up to FileSize.
std::string Repeated(std::string_view lines) {
    std::string text;
    while (text.size() + lines.size() <= FileSize) text += lines;
    return text;
}

std::filesystem::path BenchPath(std::string_view name) {
    return std::filesystem::temp_directory_path() /
           ("tessarine-save-bench-" + std::to_string(::getpid()) + "-" + std::string(name) + ".ini");
}

void SaveInto(benchmark::State& state, const std::string& bytes) {
    const std::filesystem::path path = BenchPath("memory");
    std::ofstream(path, std::ios::binary) << bytes;
    const SharedState values;
    const DesignWindow window;
    std::size_t written = 0;
    for (auto _ : state) {
        IniFile file(path, [&](const std::filesystem::path&, std::string_view text) { written = text.size(); });
        SaveSettings(file, values, window);
        file.Release();
        benchmark::DoNotOptimize(written);
    }
    state.counters["sections"] = static_cast<double>(std::count(bytes.begin(), bytes.end(), '['));
    std::filesystem::remove(path);
}

void SaveToDisk(benchmark::State& state, bool secondName) {
    const std::filesystem::path path = BenchPath("disk");
    const std::filesystem::path otherName = BenchPath("disk-other-name");
    const SharedState values;
    const DesignWindow window;
    SaveSettingsFile(path, values, window);
    if (secondName) std::filesystem::create_hard_link(path, otherName);
    for (auto _ : state) {
        SaveSettingsFile(path, values, window);
    }
    std::filesystem::remove(path);
    std::filesystem::remove(otherName);
}

void BM_SaveToDisk(benchmark::State& state) { SaveToDisk(state, false); }

void BM_SaveToDiskThroughTheFile(benchmark::State& state) { SaveToDisk(state, true); }

void BM_SaveIntoManySections(benchmark::State& state) {
    // COMMON, CMU and LAMP over and over, with a foreign section between them.
    SaveInto(state, Repeated("[CMU]\r\nk=1\r\n[LAMP]\r\n[x]\r\n[COMMON]\r\n"));
}

void BM_SaveIntoOneSection(benchmark::State& state) { SaveInto(state, "[Mine]\r\n" + Repeated("k=1\r\n; note\r\n")); }

}  // namespace

BENCHMARK(BM_SaveIntoManySections)->Name("SettingsSave/ManySections/1MiB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveIntoOneSection)->Name("SettingsSave/OneSection/1MiB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToDisk)->Name("SettingsSave/ToDisk/Ordinary")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveToDiskThroughTheFile)
    ->Name("SettingsSave/ToDisk/SecondName")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

[[maybe_unused]] const bool manyVsOne =
    tessarine::bench::CompareMedians("SettingsSave/ManySections/1MiB", "SettingsSave/OneSection/1MiB");
