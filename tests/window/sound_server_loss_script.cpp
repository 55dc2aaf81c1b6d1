// Drives the real program from inside while its sound server goes away and
// comes back, linked into a build of it whose HID layer is the scripted
// stand-in. With the lamp held, in turn:
//   1. "ЦМУ": reports with the tone's channel lit arrive.
//   2. The sound server is killed; "Автомат" is pressed: the program lives
//      and sends that button's report with mode 1.
//   3. The server comes back, the tone plays again; "ЦМУ": the tone's
//      reports return.
//   4. The server is killed and comes back while mode 3 stays; "ЦМУ" again
//      opens the input afresh: the tone's reports return.
//   5. The server is killed once more; "Выход" and Yes: the last report the
//      lamp gets has mode 1, and the lamp is given back.
// Prints "END TO END: PASSED" when all held.
//
// Environment: TESSARINE_PULSE_DIR, the private sound server's folder;
// TESSARINE_E2E_PULSE_SCRIPT, scripts/pulse-test-server; TESSARINE_E2E_TONE,
// the raw tone (22050 Hz, mono, signed 16 bits) to play.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/hid/fake_hidapi/fake_hidapi.h"
#include "window/end_to_end_support.h"
#include "window/main_window.h"

namespace tessarine {
namespace {

namespace fake = fake_hidapi;
using namespace end_to_end;

// Reports with the tone's channel lit that show the capture works.
constexpr std::size_t kToneReports = 10;
// Time the program is given to notice the server's end.
constexpr int kAfterKillMs = 2000;

struct Script : Checks {
    std::string lampPath;
    QElapsedTimer clock;
    QProcess* player = nullptr;
    std::size_t mark = 0;  // reports before the step under way
};

Script& TheScript() {
    static Script script;
    return script;
}

std::vector<Report> Reports() { return fake::WrittenReports(TheScript().lampPath); }

void Step(const char* what) {
    std::fprintf(stderr, "%6lld ms: %s\n", static_cast<long long>(TheScript().clock.elapsed()), what);
}

// Ends the run early: the failure is kept and the window closed.
void GiveUp(const std::string& why) {
    TheScript().Check(false, why);
    if (TfrmMain* frmMain = Window())
        frmMain->close();
    else
        QCoreApplication::exit(1);
}

// Runs next once done() holds, looking every 50 ms; after timeoutMs runs
// late instead, or gives up when there is none.
void When(std::function<bool()> done, const std::string& what, std::function<void()> next, qint64 timeoutMs = 20000,
          std::function<void()> late = {}, qint64 deadline = -1) {
    if (deadline < 0) deadline = TheScript().clock.elapsed() + timeoutMs;
    if (done()) {
        next();
        return;
    }
    if (TheScript().clock.elapsed() > deadline) {
        if (late)
            late();
        else
            GiveUp("timed out waiting for " + what);
        return;
    }
    QTimer::singleShot(50, qApp, [=]() mutable {
        When(std::move(done), what, std::move(next), timeoutMs, std::move(late), deadline);
    });
}

void RunPulseScript(const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(qEnvironmentVariable("TESSARINE_E2E_PULSE_SCRIPT"), arguments);
    const bool ran = process.waitForFinished(30000) && process.exitCode() == 0;
    TheScript().Check(ran, "pulse-test-server " + arguments.join(' ').toStdString() + " failed");
}

void StopPlayer() {
    Script& script = TheScript();
    if (script.player == nullptr) return;
    script.player->kill();
    script.player->waitForFinished(5000);
    delete script.player;
    script.player = nullptr;
}

void KillServer() {
    Step("the sound server is killed");
    StopPlayer();
    RunPulseScript({"kill", qEnvironmentVariable("TESSARINE_PULSE_DIR")});
}

void ReviveServer() {
    Step("the sound server comes back with the tone");
    RunPulseScript({"revive", qEnvironmentVariable("TESSARINE_PULSE_DIR"), "--owner",
                    QString::number(QCoreApplication::applicationPid())});
    Script& script = TheScript();
    script.player = new QProcess;
    script.player->setStandardOutputFile(QProcess::nullDevice());
    script.player->start("pacat", {"--raw", "--rate=22050", "--channels=1", "--format=s16le", "--latency-msec=30",
                                   qEnvironmentVariable("TESSARINE_E2E_TONE")});
}

bool ToneLit(const Report& report) {
    return report.size() >= 21 && report[kMode] == ModeCmu && report[kOutG] >= 128 && report[kOutR] == 0 &&
           report[kOutY] == 0 && report[kOutB] == 0;
}

std::size_t ToneReportsSinceMark() {
    const std::vector<Report> reports = Reports();
    std::size_t lit = 0;
    for (std::size_t i = TheScript().mark; i < reports.size(); ++i) lit += ToneLit(reports[i]) ? 1 : 0;
    return lit;
}

void Press(QWidget* button, const char* what) {
    Step(what);
    TheScript().mark = Reports().size();
    QTest::mouseClick(button, Qt::LeftButton);
}

// "ЦМУ" pressed, then reports with the tone's channel lit must come. For a
// few seconds after the server is back Qt Multimedia has not yet connected
// to it again and a start records nothing; the user then presses again,
// which finds the capture without sound and opens the input afresh.
void PressColourMusicThen(const char* what, std::function<void()> next, int pressesLeft = 8) {
    Press(Window()->ui().cmdCmu, what);
    When([] { return ToneReportsSinceMark() >= kToneReports; }, std::string("the tone's reports after ") + what,
         std::move(next), 2500,
         [=] {
             if (pressesLeft > 1)
                 PressColourMusicThen(what, next, pressesLeft - 1);
             else
                 GiveUp(std::string("no tone's reports after ") + what);
         });
}

void Finish() {
    Script& script = TheScript();
    StopPlayer();
    const std::vector<Report> reports = Reports();
    std::fprintf(stderr, "the lamp received %zu reports\n", reports.size());
    script.Check(reports.size() > script.mark, "closing sent no report");
    if (!reports.empty()) {
        const Report& last = reports.back();
        std::fprintf(stderr, "last report: %s\n", Describe(last).c_str());
        script.Check(last.size() >= 21 && last[kMode] == ModeAuto, "the last report is not mode 1");
    }
    const TfrmMain* frmMain = Window();
    script.Check(frmMain != nullptr && frmMain->Lamp().HeldLamp() == nullptr, "the lamp was not given back");
    for (const std::string& failure : script.failures) std::fprintf(stderr, "FAILED: %s\n", failure.c_str());
    if (script.failures.empty()) std::fprintf(stderr, "END TO END: PASSED\n");
}

void ExitAfterKill() {
    KillServer();
    QTimer::singleShot(kAfterKillMs, qApp, [] {
        // The exit question is answered Yes once it shows.
        When([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
             "the exit question",
             [] {
                 Step("\"Выход\" answered Yes");
                 auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                 QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
             });
        Press(Window()->ui().cmdExit, "\"Выход\" pressed");
    });
}

void RestartInModeThree() {
    KillServer();
    QTimer::singleShot(kAfterKillMs, qApp, [] {
        TheScript().Check(Window()->State().WorkMode == ModeCmu, "mode 3 left while the server was away");
        ReviveServer();
        PressColourMusicThen("\"ЦМУ\" pressed again in mode 3", ExitAfterKill);
    });
}

void AutomaticAfterKill() {
    KillServer();
    QTimer::singleShot(kAfterKillMs, qApp, [] {
        Press(Window()->ui().cmdAvt, "\"Автомат\" pressed");
        const std::vector<Report> reports = Reports();
        Script& script = TheScript();
        script.Check(reports.size() == script.mark + 1, "\"Автомат\" did not send one report");
        script.Check(!reports.empty() && reports.back().size() >= 21 && reports.back()[kMode] == ModeAuto,
                     "the report of \"Автомат\" is not mode 1");
        ReviveServer();
        PressColourMusicThen("\"ЦМУ\" pressed after the server came back", RestartInModeThree);
    });
}

void Begin() {
    Script& script = TheScript();
    script.clock.start();
    script.lampPath = fake::AddDevice(fake::LampDevice());
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, Finish);
    When([] { return Window() != nullptr && Window()->ui().LED1->status() && !Reports().empty(); }, "the lamp",
         [] { PressColourMusicThen("\"ЦМУ\" pressed", AutomaticAfterKill); });
}

}  // namespace
}  // namespace tessarine

namespace {
// Runs as the program's application object is made, before its window.
void BeginScript() { tessarine::Begin(); }
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(BeginScript)
