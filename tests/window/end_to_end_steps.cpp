/*
 * Drives the real program from inside through one shared Script: BeginRun starts the run clock,
 * plugs the scripted lamp into the fake HID bus and connects Finish to the application's quit.
 * Steps chain through Next callbacks that Qt timers run, so the event loop keeps turning between
 * them. When polls a condition every 20 ms until a deadline, and WhenLit and CheckNoDarkAfterLit
 * look only at reports written since the last Mark. Click marks before and after its click, so
 * later checks skip the click's own report. Failures collect in the Script and are printed by
 * Finish; GiveUp records one and closes the window, or exits the event loop when there is no
 * window.
 */
#include "window/end_to_end_steps.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/hid/fake_hidapi/fake_hidapi.h"

namespace tessarine::end_to_end {
namespace {

namespace fake = fake_hidapi;

// A click that sends a report does not wait for the sound server, which
// stays hung far longer than this.
constexpr qint64 kClickWithinMs = 2000;

// The deadline is absolute on the run clock, not a span. Each miss schedules a fresh 20 ms timer
// instead of blocking, so the program keeps handling events while the script waits.
void WhenBy(std::function<bool()> done, std::string what, Next next, qint64 deadline) {
    if (done()) {
        // Measured from markedAt on the steady clock, so the log shows time since the last Mark
        // rather than since the run began.
        const auto sinceMark =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - TheScript().markedAt).count();
        Step(what + " (" + std::to_string(sinceMark) + " ms after the step began)");
        next();
    } else if (TheScript().clock.elapsed() > deadline) {
        GiveUp("timed out waiting for " + what);
    } else {
        // The lambda captures done, what, next and deadline by value, so the retry keeps its own
        // copies after this call returns.
        QTimer::singleShot(20, qApp, [=] { WhenBy(done, what, next, deadline); });
    }
}

}  // namespace

Script& TheScript() {
    // A function-local static: one Script for the process, built on first use and shared by every
    // step.
    static Script script;
    return script;
}

std::vector<Report> Reports() { return fake::WrittenReports(TheScript().lampPath); }

std::vector<Clock::time_point> ReportTimes() { return fake::WrittenReportTimes(TheScript().lampPath); }

void Step(const std::string& what) {
    std::fprintf(stderr, "%6lld ms: %s\n", static_cast<long long>(TheScript().clock.elapsed()), what.c_str());
}

void Mark() {
    // Later searches start at index mark, so only reports written after this call are looked at.
    TheScript().mark = Reports().size();
    TheScript().markedAt = Clock::now();
}

// Dereferences Window() unchecked; callers wait for the window first, as LightTheToneThen does.
TfrmMain& Main() { return *Window(); }

void CloseWindow() {
    if (TfrmMain* frmMain = Window())
        frmMain->windowHandle()->close();
    else
        QCoreApplication::exit(1);
}

void GiveUp(const std::string& why) {
    // Check(false, ...) always records the reason, so a run that gives up never ends as passed.
    TheScript().Check(false, why);
    CloseWindow();
}

void After(qint64 ms, Next next) { QTimer::singleShot(static_cast<int>(ms), qApp, std::move(next)); }

void When(std::function<bool()> done, const std::string& what, Next next, qint64 timeoutMs) {
    // Turns the relative timeout into an absolute deadline: with the clock at 1500 ms and a 10000
    // ms timeout, the script gives up once elapsed passes 11500.
    WhenBy(std::move(done), what, std::move(next), TheScript().clock.elapsed() + timeoutMs);
}

// 21 bytes is the report with its id; anything shorter never counts as mode three.
bool InModeThree(const Report& report) { return report.size() >= 21 && report[kMode] == ModeCmu; }

// Lit needs the channel at 64 or more and every other output below half of it: G = 100 with R = 50
// fails (2 * 50 >= 100), while R = 49 passes.
bool Lit(const Report& report, int channel) {
    if (!InModeThree(report) || report[channel] < 64) return false;
    for (int other : {kOutR, kOutG, kOutY, kOutB}) {
        if (other != channel && 2 * report[other] >= report[channel]) return false;
    }
    return true;
}

bool Dark(const Report& report) {
    // A report in another mode is never dark, even with all outputs at zero.
    return InModeThree(report) && report[kOutR] == 0 && report[kOutG] == 0 && report[kOutY] == 0 && report[kOutB] == 0;
}

void WhenLit(int channel, const std::string& what, Next next, qint64 timeoutMs) {
    When(
        [channel] {
            // Re-reads every report on each poll and scans only those from the mark on.
            const std::vector<Report> reports = Reports();
            return std::any_of(reports.begin() + static_cast<long>(TheScript().mark), reports.end(),
                               [channel](const Report& report) { return Lit(report, channel); });
        },
        what, std::move(next), timeoutMs);
}

void CheckNoDarkAfterLit(const std::string& when) {
    Script& script = TheScript();
    const std::vector<Report> reports = Reports();
    // With no lit green report, first is end, no report is counted and the check passes.
    const auto first = std::find_if(reports.begin() + static_cast<long>(script.mark), reports.end(),
                                    [](const Report& report) { return Lit(report, kOutG); });
    const auto dark = std::count_if(first, reports.end(), Dark);
    std::fprintf(stderr, "          %ld reports %s, %ld of them dark after the first lit one\n",
                 static_cast<long>(reports.end() - first), when.c_str(), static_cast<long>(dark));
    script.Check(dark == 0, std::to_string(dark) + " dark reports " + when + " with the tone playing");
}

void Click(QWidget* button, const std::string& what) {
    Step(what);
    Mark();
    QElapsedTimer took;
    took.start();
    // mouseClick runs the handler synchronously, so took measures the handler's own time.
    QTest::mouseClick(button, Qt::LeftButton);
    const qint64 ms = took.elapsed();
    std::fprintf(stderr, "          the click took %lld ms\n", static_cast<long long>(ms));
    Script& script = TheScript();
    script.Check(ms <= kClickWithinMs, what + " took " + std::to_string(ms) + " ms");
    // Exactly one report since the mark: none or two both fail.
    script.Check(Reports().size() == script.mark + 1, what + " did not send its one report");
    // What follows is looked for after the click's own report, which shows
    // the channels as they were.
    Mark();
}

void BeginRun() {
    Script& script = TheScript();
    script.clock.start();
    // The lamp path is set before Mark so that Reports reads this device from the start.
    script.lampPath = fake::AddDevice(fake::LampDevice());
    Mark();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, Finish);
}

void LightTheToneThen(Next next) {
    // Waits up to 20 s for the window, its LED1 status and a first report, then up to 10 s after
    // the click for green alone.
    When([] { return Window() != nullptr && Window()->ui().LED1->status() && !Reports().empty(); }, "the lamp",
         [next] {
             Click(Main().ui().cmdCmu, "\"ЦМУ\" pressed");
             WhenLit(kOutG, "the tone's light", next, 10000);
         },
         20000);
}

void Finish() {
    Script& script = TheScript();
    // The server is stopped before its failures and the reports are read.
    script.server.StopPlaying();
    const std::vector<Report> reports = Reports();
    std::fprintf(stderr, "the lamp received %zu reports\n", reports.size());
    // Closing must write at least one report after the last Mark.
    script.Check(reports.size() > script.mark, "closing sent no report");
    if (!reports.empty()) {
        std::fprintf(stderr, "last report: %s\n", Describe(reports.back()).c_str());
        script.Check(reports.back().size() >= 21 && reports.back()[kMode] == ModeAuto, "the last report is not mode 1");
    }
    const TfrmMain* frmMain = Window();
    // A missing window also fails this check.
    script.Check(frmMain != nullptr && frmMain->Lamp().HeldLamp() == nullptr, "the lamp was not given back");
    // The server's failures are appended after the script's own, so they print last.
    for (const std::string& failure : script.server.failures) script.failures.push_back(failure);
    for (const std::string& failure : script.failures) std::fprintf(stderr, "FAILED: %s\n", failure.c_str());
    if (script.failures.empty()) std::fprintf(stderr, "END TO END: PASSED\n");
}

}  // namespace tessarine::end_to_end
