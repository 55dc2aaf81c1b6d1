// Main of every Tessarine benchmark program. Repeats each benchmark, shows
// the aggregates only, interleaves the repetitions of different benchmarks
// so a drift in machine load spreads over all of them, and ends with the
// ratios of medians that the sources registered. Flags given on the command
// line override these defaults.
#include "median_comparison.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Console output as usual, and the median CPU time of every benchmark in
// seconds. CPU time, as on a shared machine the wall clock also counts the
// time the benchmark waited for a processor.
class MedianRecorder : public benchmark::ConsoleReporter {
public:
    MedianRecorder() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred) {
                medians_[run.run_name.str()] =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    const std::map<std::string, double>& Medians() const { return medians_; }

private:
    std::map<std::string, double> medians_;
};

void PrintComparisons(const std::map<std::string, double>& medians) {
    bool headerPrinted = false;
    for (const auto& [subject, reference] : tessarine::bench::RegisteredComparisons()) {
        const auto s = medians.find(subject);
        const auto r = medians.find(reference);
        if (s == medians.end() || r == medians.end() || r->second <= 0) {
            continue;  // filtered out or failed
        }
        if (!headerPrinted) {
            std::printf("\nRatios of median CPU times (this run):\n");
            headerPrinted = true;
        }
        std::printf("  %-28s / %-28s = %6.3f   (%.1f ns / %.1f ns)\n", subject.c_str(), reference.c_str(),
                    s->second / r->second, s->second * 1e9, r->second * 1e9);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args{argv[0]};
    std::string repetitions = "--benchmark_repetitions=15";
    std::string aggregatesOnly = "--benchmark_display_aggregates_only=true";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(repetitions.data());
    args.push_back(aggregatesOnly.data());
    args.push_back(interleave.data());
    for (int i = 1; i < argc; ++i) {
        args.push_back(argv[i]);  // later flags win
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    MedianRecorder reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintComparisons(reporter.Medians());
    benchmark::Shutdown();
    return 0;
}
