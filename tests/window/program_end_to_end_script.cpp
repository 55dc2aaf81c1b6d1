// Drives the real program from inside, linked into a build of it whose HID
// layer is the scripted stand-in: a lamp is present from the start, the
// script waits until the program holds it, presses "ЦМУ", lets the sound
// input run, saves a picture of the window, closes it with the close box and
// checks what the lamp received. Prints "END TO END: PASSED" when all held.
//
// Environment: TESSARINE_E2E_SCREENSHOT, the PNG to write;
// TESSARINE_E2E_SECONDS, how long mode 3 runs (default 3);
// TESSARINE_E2E_LATENCY set: a second listener of the input notes where
// sounds start after pauses, and the script prints the time from each such
// start to the first report with a channel lit (median and 90th percentile).
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/hid/fake_hidapi/fake_hidapi.h"
#include "window/end_to_end_support.h"
#include "window/main_window.h"
#include "window/sound_onset_watch.h"

namespace tessarine {
namespace {

namespace fake = fake_hidapi;
using namespace end_to_end;

constexpr double kBlockMs = 1024.0 * 1000.0 / 22050.0;

struct Script : Checks {
    std::string lampPath;
    QElapsedTimer clock;
    std::size_t reportsBeforePress = 0;
    qint64 pressedAtMs = 0;
    qint64 closedAtMs = 0;
    std::unique_ptr<SoundOnsetWatch> onsetWatch;
};

Script& TheScript() {
    static Script script;
    return script;
}

void Finish();

// What the lamp got between the press and the close.
void CheckColourMusicReports(Script& script, const std::vector<Report>& reports, std::size_t closeReport) {
    const std::vector<Report> modeThree(reports.begin() + static_cast<long>(script.reportsBeforePress),
                                        reports.begin() + static_cast<long>(closeReport));
    const double runMs = static_cast<double>(script.closedAtMs - script.pressedAtMs);
    // One report for the press, then one per analysed block, and blocks cannot
    // come faster than the sound fills them.
    const double mostBlocks = runMs / kBlockMs + 2;
    std::fprintf(stderr, "mode 3 ran %.0f ms: %zu reports (at most %.0f blocks)\n", runMs, modeThree.size(),
                 mostBlocks);
    script.Check(modeThree.size() >= 10, "fewer than 10 reports in mode 3");
    script.Check(static_cast<double>(modeThree.size()) <= mostBlocks + 1, "more reports than blocks");
    int greenLit = 0;
    for (const Report& report : modeThree) {
        script.Check(report.size() >= LampControlReportLength && report[kMode] == ModeCmu,
                     "a mode 3 report without mode 3: " + Describe(report));
        if (report.size() < LampControlReportLength) continue;
        if (report[kOutG] >= 128 && report[kOutR] == 0 && report[kOutY] == 0 && report[kOutB] == 0) ++greenLit;
    }
    if (!modeThree.empty()) std::fprintf(stderr, "last mode 3 report: %s\n", Describe(modeThree.back()).c_str());
    std::fprintf(stderr, "reports with green alone lit: %d\n", greenLit);
    script.Check(greenLit * 2 >= static_cast<int>(modeThree.size()), "the tone's channel (green) is not lit alone");
}

// A channel brighter than in the earlier report by a step the decay never makes.
bool ChannelRose(const Report& earlier, const Report& later) {
    constexpr int kStep = 8;
    for (int channel : {kOutR, kOutG, kOutY, kOutB}) {
        if (later[channel] >= earlier[channel] + kStep) return true;
    }
    return false;
}

// From each start of a sound after a pause to the first report in which a
// channel lights up for it (the decay may still show the last sound).
void PrintLatency(const Script& script, const std::vector<Report>& reports) {
    using Clock = std::chrono::steady_clock;
    const std::vector<Clock::time_point> times = fake::WrittenReportTimes(script.lampPath);
    std::vector<double> latencies;
    const std::vector<Clock::time_point> onsets = script.onsetWatch->Onsets();
    for (const Clock::time_point onset : onsets) {
        const auto next = std::lower_bound(times.begin(), times.end(), onset);
        const auto first = static_cast<std::size_t>(next - times.begin());
        if (first == 0 || first >= reports.size() || reports[first - 1].size() < LampControlReportLength ||
            reports[first - 1][kMode] != ModeCmu) {
            continue;
        }
        for (std::size_t k = first;
             k < reports.size() && reports[k].size() >= LampControlReportLength && reports[k][kMode] == ModeCmu; ++k) {
            if (ChannelRose(reports[first - 1], reports[k])) {
                latencies.push_back(std::chrono::duration<double, std::milli>(times[k] - onset).count());
                break;
            }
        }
    }
    if (latencies.empty()) {
        std::fprintf(stderr, "latency: none of %zu sound starts lit a channel\n", onsets.size());
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&latencies](double share) {
        return latencies[std::min(latencies.size() - 1,
                                  static_cast<std::size_t>(share * static_cast<double>(latencies.size())))];
    };
    std::fprintf(stderr, "latency over %zu sound starts: median %.1f ms, p90 %.1f ms, least %.1f ms, most %.1f ms\n",
                 latencies.size(), at(0.5), at(0.9), latencies.front(), latencies.back());
}

void Finish() {
    Script& script = TheScript();
    const std::vector<Report> reports = fake::WrittenReports(script.lampPath);
    if (script.onsetWatch) {
        PrintLatency(script, reports);
        script.onsetWatch.reset();
    }
    std::fprintf(stderr, "the lamp received %zu reports\n", reports.size());
    script.Check(!reports.empty(), "no report reached the lamp");
    if (!reports.empty()) {
        script.Check(reports.size() > script.reportsBeforePress + 1, "no report after the press");
        // The close's report is the last one: the lamp back in its automatic mode.
        const Report& last = reports.back();
        script.Check(last.size() >= LampControlReportLength && last[kMode] == ModeAuto,
                     "the last report is not mode 1: " + Describe(last));
        if (reports.size() > script.reportsBeforePress + 1) {
            CheckColourMusicReports(script, reports, reports.size() - 1);
        }
    }
    const TfrmMain* frmMain = Window();
    script.Check(frmMain != nullptr && frmMain->Lamp().HeldLamp() == nullptr, "the lamp was not given back");
    for (const std::string& failure : script.failures) std::fprintf(stderr, "FAILED: %s\n", failure.c_str());
    if (script.failures.empty()) std::fprintf(stderr, "END TO END: PASSED\n");
}

void CloseAfterRunning(TfrmMain* frmMain) {
    Script& script = TheScript();
    const QString picture = qEnvironmentVariable("TESSARINE_E2E_SCREENSHOT");
    if (!picture.isEmpty()) {
        const bool saved = frmMain->grab().save(picture);
        script.Check(saved, "the screenshot was not saved");
    }
    script.Check(frmMain->State().WorkMode == ModeCmu, "the mode left 3 while running");
    script.closedAtMs = script.clock.elapsed();
    // The close box: the question is the exit button's only.
    frmMain->windowHandle()->close();
}

void PressColourMusic(TfrmMain* frmMain) {
    Script& script = TheScript();
    script.reportsBeforePress = fake::WrittenReports(script.lampPath).size();
    script.Check(frmMain->State().WorkMode == ModeAuto, "the program is not in mode 1 before the press");
    script.pressedAtMs = script.clock.elapsed();
    if (qEnvironmentVariableIsSet("TESSARINE_E2E_LATENCY")) script.onsetWatch = std::make_unique<SoundOnsetWatch>();
    QTest::mouseClick(frmMain->ui().cmdCmu, Qt::LeftButton);
    const int seconds =
        qEnvironmentVariableIsSet("TESSARINE_E2E_SECONDS") ? qEnvironmentVariableIntValue("TESSARINE_E2E_SECONDS") : 3;
    QTimer::singleShot(seconds * 1000, frmMain, [frmMain] { CloseAfterRunning(frmMain); });
}

// Waits until the program holds the lamp (the recognition's report has
// arrived), then presses the button.
void WaitForTheLamp() {
    Script& script = TheScript();
    TfrmMain* frmMain = Window();
    if (frmMain != nullptr && frmMain->ui().LED1->status() && !fake::WrittenReports(script.lampPath).empty()) {
        PressColourMusic(frmMain);
        return;
    }
    if (script.clock.elapsed() > 20000) {
        script.Check(false, "the program did not find the lamp within 20 s");
        if (frmMain != nullptr)
            frmMain->windowHandle()->close();
        else
            QCoreApplication::exit(1);
        return;
    }
    QTimer::singleShot(50, qApp, WaitForTheLamp);
}

void Begin() {
    Script& script = TheScript();
    script.clock.start();
    script.lampPath = fake::AddDevice(fake::LampDevice());
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, Finish);
    QTimer::singleShot(0, qApp, WaitForTheLamp);
}

}  // namespace
}  // namespace tessarine

namespace {
// Runs as the program's application object is made, before its window.
void BeginScript() { tessarine::Begin(); }
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(BeginScript)
