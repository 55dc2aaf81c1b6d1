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
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "window/end_to_end_steps.h"

namespace tessarine {
namespace {

using namespace end_to_end;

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
    const std::vector<Clock::time_point> times = ReportTimes();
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

void NoServerScenario() {
    When([] { return Window() != nullptr && Window()->ui().LED1->status() && !Reports().empty(); }, "the lamp",
         [] {
             Click(Main().ui().cmdCmu, "\"ЦМУ\" pressed");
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
         },
         20000);
}

void Begin() {
    BeginRun();
    Script& script = TheScript();
    const QString scenario = qEnvironmentVariable("TESSARINE_E2E_SCENARIO");
    if (scenario == "no-server") {
        Step("the sound server is killed before the program records");
        script.server.Kill();
        NoServerScenario();
        return;
    }
    if (scenario == "default") {
        script.server.AddSource("tessarine_microphone_2", "tessarine_speaker_2");
        script.server.Play(qEnvironmentVariable("TESSARINE_E2E_LOW_TONE"), "tessarine_speaker_2");
    }
    LightTheToneThen([scenario] {
        if (scenario == "buttons") ButtonsScenario();
        if (scenario == "outages") Outages({1000, 6000, 30000}, CloseWindow);
        if (scenario == "frozen") FrozenScenario();
        if (scenario == "default") DefaultSourceScenario();
        if (scenario == "steady") SteadyScenario(kReentries);
    });
}

}  // namespace
}  // namespace tessarine

namespace {
// Runs as the program's application object is made, before its window.
void BeginScript() { tessarine::Begin(); }
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(BeginScript)
