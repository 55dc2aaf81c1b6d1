// Drives the real program from inside, as sound_outage_script.cpp does,
// while its sound source stops sending for a while in the ways sources do:
// suspended, the stream moved away and back, a pipe whose writer pauses or
// whose clock runs slow, a server held up. The case is named by
// TESSARINE_E2E_SCENARIO. Each case holds the lamp, lights the 1 kHz tone
// green in "ЦМУ", works the source and then checks, from the moment the
// sound is back:
//   - the tone lights green again within kBackWithinMs and stays lit;
//   - the lamp got no more reports than blocks of time since the case began;
//   - the program told of the stop in one line with the case's reason and of
//     the return in one, or of nothing where the stop was too short to tell.
// Ends with the close box. Prints "END TO END: PASSED" when all held.
//
// Environment: besides the sound server's (sound_server_remote.h),
// TESSARINE_E2E_TONE and TESSARINE_E2E_LOW_TONE, the raw 1 kHz and 100 Hz
// tones (22050 Hz, mono, signed 16 bits), and TESSARINE_E2E_OUTPUT, the file
// that holds what the program prints.
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "window/end_to_end_steps.h"

namespace tessarine {
namespace {

using namespace end_to_end;

// The light is back with the first block after the sound; this bounds the
// fault, a light that stays dark, not the speed.
constexpr qint64 kBackWithinMs = 3000;
// How long the light must then stay lit.
constexpr qint64 kLitForMs = 2000;

const QString kMicrophone = "tessarine_microphone";
const QString kSpeaker = "tessarine_speaker";
const QString kOtherMicrophone = "tessarine_microphone_2";
const QString kOtherSpeaker = "tessarine_speaker_2";
const QString kPipe = "tessarine_pipe";

const std::string kStopped = "Tessarine: no sound from the sound input (";
const std::string kBack = "Tessarine: the sound input is back";
const char* const kSuspended = "the sound source is suspended";
const char* const kSendsNothing = "the sound source sends nothing";
const char* const kNotAnswering = "the sound server does not answer";

SoundServerRemote& Server() { return TheScript().server; }
QString Tone() { return qEnvironmentVariable("TESSARINE_E2E_TONE"); }

struct Case {
    const char* name;
    std::function<void()> prepare;   // before the tone is lit; may be empty
    std::function<void(Next)> work;  // runs its argument once the sound is back
    const char* told;                // the reason of the one stop line; null: nothing to tell
};

// --- what the cases do

std::function<void(Next)> SuspendedFor(qint64 ms) {
    return [ms](Next back) {
        Step("the source is suspended for " + std::to_string(ms) + " ms");
        Server().SuspendSource(kMicrophone, true);
        After(ms, [back] {
            Server().SuspendSource(kMicrophone, false);
            back();
        });
    };
}

std::function<void(Next)> FrozenFor(qint64 ms) {
    return [ms](Next back) {
        Step("the server hangs for " + std::to_string(ms) + " ms");
        Server().Freeze();
        After(ms, [back] {
            Server().Thaw();
            back();
        });
    };
}

void AddOtherSource(bool suspended) {
    Server().AddSource(kOtherMicrophone, kOtherSpeaker);
    Server().Play(qEnvironmentVariable("TESSARINE_E2E_LOW_TONE"), kOtherSpeaker);
    if (suspended) Server().SuspendSource(kOtherMicrophone, true);
}

std::function<void()> PipeAtSpeed(double speed) {
    return [speed] {
        Server().AddPipeSource(kPipe);
        Server().StartWriter(Tone(), kPipe, speed);
        Server().SetDefaultSource(kPipe);
    };
}

void MovedAwayAndBack(Next back) {
    Step("the recording is moved to another source for 2000 ms");
    Server().MoveRecordingTo(kOtherMicrophone);
    After(2000, [back] {
        Server().MoveRecordingTo(kMicrophone);
        back();
    });
}

// Ten short suspensions, each too short to matter, then the server hangs.
void SuspensionsThenFrozen(int left, Next back) {
    if (left == 0) {
        FrozenFor(2000)(back);
        return;
    }
    Server().SuspendSource(kMicrophone, true);
    After(300, [left, back] {
        Server().SuspendSource(kMicrophone, false);
        After(700, [left, back] { SuspensionsThenFrozen(left - 1, back); });
    });
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        {"suspended-0.45s", {}, SuspendedFor(450), nullptr},
        {"suspended-0.6s", {}, SuspendedFor(600), nullptr},
        {"suspended-3s", {}, SuspendedFor(3000), kSuspended},
        {"sink-suspended",
         {},
         [](Next back) {
             Step("the sink is suspended for 1500 ms");
             Server().SuspendSink(kSpeaker, true);
             After(1500, [back] {
                 Server().SuspendSink(kSpeaker, false);
                 back();
             });
         },
         // The source itself is not suspended: it hears nothing from the sink.
         kSendsNothing},
        {"default-suspended", [] { AddOtherSource(true); },
         [](Next back) {
             Step("the default input is a suspended source for 2000 ms");
             Server().SetDefaultSource(kOtherMicrophone);
             After(2000, [back] {
                 Server().SetDefaultSource(kMicrophone);
                 back();
             });
         },
         kSuspended},
        {"moved-live", [] { AddOtherSource(false); }, MovedAwayAndBack, nullptr},
        {"moved-suspended", [] { AddOtherSource(true); }, MovedAwayAndBack, kSuspended},
        {"pipe-pause", PipeAtSpeed(1.0),
         [](Next back) {
             Step("the pipe's writer pauses for 1500 ms");
             Server().PauseWriter();
             After(1500, [back] {
                 Server().ResumeWriter();
                 back();
             });
         },
         kSendsNothing},
        {"pipe-slow-then-frozen", PipeAtSpeed(0.99),
         [](Next back) {
             Step("the pipe's writer runs 1 % slow for 10 s");
             After(10000, [back] { FrozenFor(1000)(back); });
         },
         kNotAnswering},
        {"suspensions-then-frozen", {}, [](Next back) { SuspensionsThenFrozen(10, back); }, kNotAnswering},
        {"frozen-3s", {}, FrozenFor(3000), kNotAnswering},
    };
    return cases;
}

// --- the checks

struct CaseStart {
    std::size_t reports = 0;
    Clock::time_point at;
    qint64 outputBytes = 0;
};

QFile& Output() {
    static QFile output(qEnvironmentVariable("TESSARINE_E2E_OUTPUT"));
    if (!output.isOpen() && !output.open(QIODevice::ReadOnly)) TheScript().Check(false, "the output cannot be read");
    return output;
}

// What the program printed since the case began.
std::string PrintedSince(const CaseStart& start) {
    Output().seek(start.outputBytes);
    return Output().readAll().toStdString();
}

std::size_t Lines(const std::string& text, const std::string& line) {
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
}

void CheckCase(const Case& which, const CaseStart& start) {
    Script& script = TheScript();
    CheckNoDarkAfterLit("once the sound was back");

    const std::size_t reports = Reports().size() - start.reports;
    const double spanMs = std::chrono::duration<double, std::milli>(Clock::now() - start.at).count();
    std::fprintf(stderr, "          %zu reports in the case's %.0f ms (%.0f blocks of time)\n", reports, spanMs,
                 spanMs / kBlockMs);
    script.Check(static_cast<double>(reports) <= spanMs / kBlockMs + 2, "more reports than blocks of time");

    const std::string printed = PrintedSince(start);
    const std::size_t stops = Lines(printed, kStopped);
    const std::size_t backs = Lines(printed, kBack);
    std::fprintf(stderr, "          %zu stop and %zu back lines\n", stops, backs);
    if (which.told != nullptr) {
        script.Check(stops == 1 && Lines(printed, kStopped + which.told + ")") == 1,
                     std::string("the stop was not told once as \"") + which.told + "\"");
        script.Check(backs == 1, "the return was not told once");
    } else {
        // Too short to tell; a busy machine may stretch it into a stop that
        // is told, and then its end is told too.
        script.Check(stops <= 1 && backs == stops, "a short stop was told unevenly");
    }
}

void RunCase(const Case& which) {
    static CaseStart start;
    Mark();
    start = {TheScript().mark, TheScript().markedAt, Output().size()};
    which.work([&which] {
        Step("the sound is back");
        Mark();
        WhenLit(
            kOutG, "the tone's light",
            [&which] {
                After(kLitForMs, [&which] {
                    CheckCase(which, start);
                    CloseWindow();
                });
            },
            kBackWithinMs);
    });
}

void Begin() {
    BeginRun();
    const QString name = qEnvironmentVariable("TESSARINE_E2E_SCENARIO");
    const auto found =
        std::find_if(Cases().begin(), Cases().end(), [&name](const Case& which) { return name == which.name; });
    if (found == Cases().end()) {
        After(0, [name] { GiveUp("no case named " + name.toStdString()); });
        return;
    }
    if (found->prepare) found->prepare();
    LightTheToneThen([found] { RunCase(*found); });
}

}  // namespace
}  // namespace tessarine

namespace {
// Runs as the program's application object is made, before its window.
void BeginScript() { tessarine::Begin(); }
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(BeginScript)
