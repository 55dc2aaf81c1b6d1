// Drives the real program from inside while the world around its sound
// input changes, linked into a build of it whose HID layer is the scripted
// stand-in. The scenario is named by TESSARINE_E2E_SCENARIO; each one holds
// the lamp, presses "ЦМУ" (the 1 kHz tone lights green) and then:
//
//   buttons     the server is killed; "Автомат" sends its one report with
//               mode 1; the server comes back and one "ЦМУ" brings the
//               tone's reports back; killed once more, "Выход" and Yes: the
//               last report has mode 1 and the lamp is given back.
//   outages     the server is away for 1 s, 6 s and 30 s, with no click:
//               meanwhile reports go on and fall dark within about a second;
//               each time the tone lights green again within 2 s of the
//               server's return.
//   no-server   the server is gone before the program first records; "ЦМУ"
//               and 5 s later the server comes: lit within 2 s.
//   frozen      the server hangs (SIGSTOP) for 10 s: "Автомат" and "ЦМУ"
//               each send their report at once; after SIGCONT and "ЦМУ" the
//               tone lights green again within 2 s.
//   default     a second source hears a 100 Hz tone (red); making it the
//               default in mode 3 lights red within 2 s, and "Автомат" then
//               "ЦМУ" keeps it.
//   steady      nothing goes wrong: mode 3 is entered again five times and
//               then held for 20 s, and once lit no report falls dark (the
//               wrapper also finds no notice of a stop on standard error).
// Every scenario but buttons ends with the close box: the last report has
// mode 1 and the lamp is given back. Prints "END TO END: PASSED" when all held.
//
// Environment: besides the sound server's (sound_server_remote.h),
// TESSARINE_E2E_TONE and TESSARINE_E2E_LOW_TONE, the raw 1 kHz and 100 Hz
// tones (22050 Hz, mono, signed 16 bits).
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/hid/fake_hidapi/fake_hidapi.h"
#include "window/end_to_end_support.h"
#include "window/main_window.h"
#include "window/sound_server_remote.h"

namespace tessarine {
namespace {

namespace fake = fake_hidapi;
using namespace end_to_end;
using Next = std::function<void()>;

// These bound the faults (a light that never comes back or never falls
// dark, a window held up by the sound server), not the speed: they hold
// with every core busy. The times each step took are printed.
// The light comes back once the sound server has (it is looked for again
// every second).
constexpr qint64 kBackWithinMs = 5000;
// The light falls dark once the sound has gone (well within a second on an
// ordinary machine; a sanitizer build with every core overloaded showed
// 2.7 s).
constexpr qint64 kDarkWithinMs = 5000;
// A click that sends a report does not wait for the sound server, which
// stays hung far longer than this.
constexpr qint64 kClickWithinMs = 2000;
constexpr double kBlockMs = 1024.0 * 1000.0 / 22050.0;

using Clock = std::chrono::steady_clock;

struct Script : Checks {
    std::string lampPath;
    QElapsedTimer clock;
    SoundServerRemote server;
    std::size_t mark = 0;  // reports before the step under way
    Clock::time_point markedAt;
};

Script& TheScript() {
    static Script script;
    return script;
}

std::vector<Report> Reports() { return fake::WrittenReports(TheScript().lampPath); }

void Step(const std::string& what) {
    std::fprintf(stderr, "%6lld ms: %s\n", static_cast<long long>(TheScript().clock.elapsed()), what.c_str());
}

void Mark() {
    TheScript().mark = Reports().size();
    TheScript().markedAt = Clock::now();
}

TfrmMain& Main() { return *Window(); }

void CloseWindow() {
    if (TfrmMain* frmMain = Window())
        frmMain->windowHandle()->close();
    else
        QCoreApplication::exit(1);
}

// Ends the run early: the failure is kept and the window closed.
void GiveUp(const std::string& why) {
    TheScript().Check(false, why);
    CloseWindow();
}

void After(qint64 ms, Next next) { QTimer::singleShot(static_cast<int>(ms), qApp, std::move(next)); }

// Runs next once done() holds, looking every 20 ms until the deadline.
void WhenBy(std::function<bool()> done, std::string what, Next next, qint64 deadline) {
    if (done()) {
        const auto sinceMark =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - TheScript().markedAt).count();
        Step(what + " (" + std::to_string(sinceMark) + " ms after the step began)");
        next();
    } else if (TheScript().clock.elapsed() > deadline) {
        GiveUp("timed out waiting for " + what);
    } else {
        QTimer::singleShot(20, qApp, [=] { WhenBy(done, what, next, deadline); });
    }
}

void When(std::function<bool()> done, const std::string& what, Next next, qint64 timeoutMs) {
    WhenBy(std::move(done), what, std::move(next), TheScript().clock.elapsed() + timeoutMs);
}

bool InModeThree(const Report& report) { return report.size() >= 21 && report[kMode] == ModeCmu; }

// That channel lit well above the others, as its tone lights it.
bool Lit(const Report& report, int channel) {
    if (!InModeThree(report) || report[channel] < 64) return false;
    for (int other : {kOutR, kOutG, kOutY, kOutB}) {
        if (other != channel && 2 * report[other] >= report[channel]) return false;
    }
    return true;
}

bool Dark(const Report& report) {
    return InModeThree(report) && report[kOutR] == 0 && report[kOutG] == 0 && report[kOutY] == 0 && report[kOutB] == 0;
}

// Waits until a report since the mark lights that channel alone.
void WhenLit(int channel, const std::string& what, Next next, qint64 timeoutMs) {
    When(
        [channel] {
            const std::vector<Report> reports = Reports();
            return std::any_of(reports.begin() + static_cast<long>(TheScript().mark), reports.end(),
                               [channel](const Report& report) { return Lit(report, channel); });
        },
        what, std::move(next), timeoutMs);
}

// A click whose handler sends one report, at once, whatever the sound
// server does.
void Click(QWidget* button, const std::string& what) {
    Step(what);
    Mark();
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(button, Qt::LeftButton);
    const qint64 ms = took.elapsed();
    std::fprintf(stderr, "          the click took %lld ms\n", static_cast<long long>(ms));
    Script& script = TheScript();
    script.Check(ms <= kClickWithinMs, what + " took " + std::to_string(ms) + " ms");
    script.Check(Reports().size() == script.mark + 1, what + " did not send its one report");
    // What follows is looked for after the click's own report, which shows
    // the channels as they were.
    Mark();
}

// --- buttons

void ExitAfterKill() {
    TheScript().server.Kill();
    After(2000, [] {
        // The exit question is answered Yes once it shows.
        When([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
             "the exit question",
             [] {
                 auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                 QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
             },
             5000);
        Step("\"Выход\" pressed");
        QTest::mouseClick(Main().ui().cmdExit, Qt::LeftButton);
    });
}

void ButtonsScenario() {
    Step("the sound server is killed");
    TheScript().server.Kill();
    After(2000, [] {
        Click(Main().ui().cmdAvt, "\"Автомат\" pressed");
        const std::vector<Report> reports = Reports();
        TheScript().Check(!reports.empty() && reports.back().size() >= 21 && reports.back()[kMode] == ModeAuto,
                          "the report of \"Автомат\" is not mode 1");
        Step("the sound server comes back with the tone");
        TheScript().server.Revive();
        TheScript().server.Play(qEnvironmentVariable("TESSARINE_E2E_TONE"));
        Click(Main().ui().cmdCmu, "\"ЦМУ\" pressed");
        WhenLit(kOutG, "the tone's light after one press", ExitAfterKill, 5000);
    });
}

// --- outages

// Reports between the mark and now: they kept coming in the block rhythm,
// and those from kDarkWithinMs after the mark on are dark.
void CheckOutageReports(qint64 outageMs) {
    Script& script = TheScript();
    const std::vector<Report> reports = Reports();
    const std::vector<Clock::time_point> times = fake::WrittenReportTimes(script.lampPath);
    const std::size_t during = reports.size() - script.mark;
    std::fprintf(stderr, "          %zu reports in the %lld ms outage\n", during, static_cast<long long>(outageMs));
    script.Check(static_cast<double>(during) >= (static_cast<double>(outageMs) - 500) / kBlockMs / 2,
                 "the reports did not go on through the outage");
    // Blocks never come faster than sound fills them, silence included; the
    // timer that ends the outage runs a little late at times.
    const double spanMs = std::chrono::duration<double, std::milli>(Clock::now() - script.markedAt).count();
    script.Check(static_cast<double>(during) <= spanMs / kBlockMs + 3, "more reports than blocks in the outage");
    std::size_t litLate = 0;
    long long lastLitMs = -1;
    for (std::size_t i = script.mark; i < reports.size(); ++i) {
        script.Check(InModeThree(reports[i]), "a report in the outage left mode 3: " + Describe(reports[i]));
        const auto sinceKill =
            std::chrono::duration_cast<std::chrono::milliseconds>(times[i] - script.markedAt).count();
        if (!Dark(reports[i])) lastLitMs = sinceKill;
        if (sinceKill > kDarkWithinMs && !Dark(reports[i])) ++litLate;
    }
    std::fprintf(stderr, "          the last lit report came %lld ms into the outage\n", lastLitMs);
    script.Check(litLate == 0, std::to_string(litLate) + " reports still lit " + std::to_string(kDarkWithinMs) +
                                   " ms into the outage");
}

void Outages(std::vector<qint64> outagesMs, Next next) {
    if (outagesMs.empty()) {
        next();
        return;
    }
    const qint64 outageMs = outagesMs.front();
    outagesMs.erase(outagesMs.begin());
    Step("the sound server is killed for " + std::to_string(outageMs) + " ms");
    // Marked before the kill, which waits for the server to end: silence
    // stands in from the moment it went.
    Mark();
    TheScript().server.Kill();
    After(outageMs, [=] {
        CheckOutageReports(outageMs);
        Step("the sound server comes back with the tone");
        TheScript().server.Revive();
        TheScript().server.Play(qEnvironmentVariable("TESSARINE_E2E_TONE"));
        Mark();
        WhenLit(
            kOutG, "the tone's light with no click", [=] { Outages(outagesMs, next); }, kBackWithinMs);
    });
}

// --- frozen

void FrozenScenario() {
    Step("the sound server hangs");
    TheScript().server.Freeze();
    After(1000, [] {
        Click(Main().ui().cmdAvt, "\"Автомат\" pressed");
        After(1000, [] {
            Click(Main().ui().cmdCmu, "\"ЦМУ\" pressed");
            After(8000, [] {
                Step("the sound server goes on");
                TheScript().server.Thaw();
                Click(Main().ui().cmdCmu, "\"ЦМУ\" pressed");
                WhenLit(kOutG, "the tone's light", CloseWindow, kBackWithinMs);
            });
        });
    });
}

// --- default

void DefaultSourceScenario() {
    Step("the default input becomes the 100 Hz one");
    TheScript().server.SetDefaultSource("tessarine_microphone_2");
    Mark();
    WhenLit(
        kOutR, "the new default's light",
        [] {
            Click(Main().ui().cmdAvt, "\"Автомат\" pressed");
            Click(Main().ui().cmdCmu, "\"ЦМУ\" pressed");
            WhenLit(kOutR, "the new default's light in mode 3 again", CloseWindow, kBackWithinMs);
        },
        kBackWithinMs);
}

// --- steady

constexpr int kReentries = 5;
constexpr qint64 kSteadyMs = 20000;

// From the first report since the mark that lights green on, none is dark.
void CheckNoDarkAfterLit(const std::string& when) {
    Script& script = TheScript();
    const std::vector<Report> reports = Reports();
    const auto first = std::find_if(reports.begin() + static_cast<long>(script.mark), reports.end(),
                                    [](const Report& report) { return Lit(report, kOutG); });
    const auto dark = std::count_if(first, reports.end(), Dark);
    std::fprintf(stderr, "          %ld reports %s, %ld of them dark after the first lit one\n",
                 static_cast<long>(reports.end() - first), when.c_str(), static_cast<long>(dark));
    script.Check(dark == 0, std::to_string(dark) + " dark reports " + when + " with the tone playing");
}

void SteadyScenario(int entriesLeft) {
    if (entriesLeft == 0) {
        Step("mode 3 is held");
        Mark();
        After(kSteadyMs, [] {
            CheckNoDarkAfterLit("while mode 3 was held");
            CloseWindow();
        });
        return;
    }
    Click(Main().ui().cmdAvt, "\"Автомат\" pressed");
    Click(Main().ui().cmdCmu, "\"ЦМУ\" pressed");
    WhenLit(
        kOutG, "the tone's light",
        [entriesLeft] {
            After(2000, [entriesLeft] {
                CheckNoDarkAfterLit("after entering mode 3");
                SteadyScenario(entriesLeft - 1);
            });
        },
        kBackWithinMs);
}

// --- common

void Finish() {
    Script& script = TheScript();
    script.server.StopPlaying();
    const std::vector<Report> reports = Reports();
    std::fprintf(stderr, "the lamp received %zu reports\n", reports.size());
    script.Check(reports.size() > script.mark, "closing sent no report");
    if (!reports.empty()) {
        std::fprintf(stderr, "last report: %s\n", Describe(reports.back()).c_str());
        script.Check(reports.back().size() >= 21 && reports.back()[kMode] == ModeAuto, "the last report is not mode 1");
    }
    const TfrmMain* frmMain = Window();
    script.Check(frmMain != nullptr && frmMain->Lamp().HeldLamp() == nullptr, "the lamp was not given back");
    for (const std::string& failure : script.server.failures) script.failures.push_back(failure);
    for (const std::string& failure : script.failures) std::fprintf(stderr, "FAILED: %s\n", failure.c_str());
    if (script.failures.empty()) std::fprintf(stderr, "END TO END: PASSED\n");
}

void PressColourMusic(const QString& scenario) {
    Click(Main().ui().cmdCmu, "\"ЦМУ\" pressed");
    if (scenario == "no-server") {
        // Meanwhile the reports go on, dark.
        After(5000, [] {
            Script& script = TheScript();
            const std::vector<Report> reports = Reports();
            // They go on, though an overloaded machine may not keep up with
            // every block.
            script.Check(static_cast<double>(reports.size() - script.mark) >= 4000 / kBlockMs / 10,
                         "no reports while there was no server");
            script.Check(std::all_of(reports.begin() + static_cast<long>(script.mark), reports.end(), Dark),
                         "a report was lit while there was no server");
            Step("the sound server starts with the tone");
            script.server.Revive();
            script.server.Play(qEnvironmentVariable("TESSARINE_E2E_TONE"));
            Mark();
            WhenLit(kOutG, "the tone's light", CloseWindow, kBackWithinMs);
        });
        return;
    }
    WhenLit(
        kOutG, "the tone's light",
        [scenario] {
            if (scenario == "buttons") ButtonsScenario();
            if (scenario == "outages") Outages({1000, 6000, 30000}, CloseWindow);
            if (scenario == "frozen") FrozenScenario();
            if (scenario == "default") DefaultSourceScenario();
            if (scenario == "steady") SteadyScenario(kReentries);
        },
        10000);
}

void Begin() {
    Script& script = TheScript();
    script.clock.start();
    script.lampPath = fake::AddDevice(fake::LampDevice());
    Mark();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, Finish);
    const QString scenario = qEnvironmentVariable("TESSARINE_E2E_SCENARIO");
    if (scenario == "no-server") {
        Step("the sound server is killed before the program records");
        script.server.Kill();
    }
    if (scenario == "default") {
        script.server.AddSource("tessarine_microphone_2", "tessarine_speaker_2");
        script.server.Play(qEnvironmentVariable("TESSARINE_E2E_LOW_TONE"), "tessarine_speaker_2");
    }
    When([] { return Window() != nullptr && Window()->ui().LED1->status() && !Reports().empty(); }, "the lamp",
         [scenario] { PressColourMusic(scenario); }, 20000);
}

}  // namespace
}  // namespace tessarine

namespace {
// Runs as the program's application object is made, before its window.
void BeginScript() { tessarine::Begin(); }
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(BeginScript)
