#pragma once
// The steps of the scripts that drive the real program from inside while
// they work its sound server: the reports the lamp got, waiting for a light,
// clicks that must not wait, and the end of a run.
#include <QElapsedTimer>
#include <QWidget>
#include <QtGlobal>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "window/end_to_end_support.h"
#include "window/main_window.h"
#include "window/sound_server_remote.h"

namespace tessarine::end_to_end {

using Next = std::function<void()>;
using Clock = std::chrono::steady_clock;

constexpr double kBlockMs = 1024.0 * 1000.0 / 22050.0;

struct Script : Checks {
    std::string lampPath;
    QElapsedTimer clock;
    SoundServerRemote server;
    std::size_t mark = 0;  // reports before the step under way
    Clock::time_point markedAt;
};

Script& TheScript();
std::vector<Report> Reports();
std::vector<Clock::time_point> ReportTimes();

// A line on standard error with the time since the run began.
void Step(const std::string& what);
// What follows is looked for from here on.
void Mark();

TfrmMain& Main();
void CloseWindow();
// Ends the run early: the failure is kept and the window closed.
void GiveUp(const std::string& why);

void After(qint64 ms, Next next);
// Runs next once done() holds, looking every 20 ms, or gives up after timeoutMs.
void When(std::function<bool()> done, const std::string& what, Next next, qint64 timeoutMs);

bool InModeThree(const Report& report);
// That channel lit well above the others, as its tone lights it.
bool Lit(const Report& report, int channel);
bool Dark(const Report& report);
// Waits until a report since the mark lights that channel alone.
void WhenLit(int channel, const std::string& what, Next next, qint64 timeoutMs);
// From the first report since the mark that lights green on, none is dark.
void CheckNoDarkAfterLit(const std::string& when);

// A click whose handler sends one report, at once, whatever the sound
// server does.
void Click(QWidget* button, const std::string& what);

// Starts the run as the application object is made: the scripted lamp is
// plugged in and Finish runs as the application quits.
void BeginRun();

// Once the window holds the scripted lamp, "ЦМУ" is pressed and the 1 kHz
// tone lights green; then next.
void LightTheToneThen(Next next);

// Checks what a run ends with (the last report has mode 1, the lamp is given
// back) and prints "END TO END: PASSED" when nothing failed; runs as the
// application quits.
void Finish();

}  // namespace tessarine::end_to_end
