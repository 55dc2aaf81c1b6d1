#pragma once
// The private sound server of an end-to-end run, worked from inside the
// program under test: ended and started again (scripts/pulse-test-server),
// held and let go, its default source changed, tones played into it.
//
// Environment: TESSARINE_PULSE_DIR, the server's folder;
// TESSARINE_E2E_PULSE_SCRIPT, scripts/pulse-test-server;
// TESSARINE_E2E_PACED_WRITER, the paced tone writer (paced_tone_writer.cpp).
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace tessarine::end_to_end {

class SoundServerRemote {
public:
    // A failed command is noted here and the run goes on.
    std::vector<std::string> failures;

    ~SoundServerRemote();

    void Kill();
    void Revive();
    void Freeze();
    void Thaw();
    // Plays a raw tone (22050 Hz, mono, signed 16 bits) into a sink, the
    // default one when none is named, until StopPlaying or the server ends.
    void Play(const QString& tone, const QString& sink = {});
    void StopPlaying();
    // A second source that hears what is played into the sink of that name.
    void AddSource(const QString& source, const QString& sink);
    void SetDefaultSource(const QString& source);
    void SuspendSource(const QString& source, bool suspended);
    void SuspendSink(const QString& sink, bool suspended);
    // Moves the program's recording to that source.
    void MoveRecordingTo(const QString& source);
    // A source that hears what a writer writes into its pipe, and a writer
    // that writes a raw tone into it at its own pace (speed 1 is the
    // source's rate), to be stopped and let go.
    void AddPipeSource(const QString& source);
    void StartWriter(const QString& tone, const QString& source, double speed);
    void PauseWriter();
    void ResumeWriter();

private:
    void RunPulseScript(const QStringList& arguments);
    void RunPactl(const QStringList& arguments);
    QString PactlOutput(const QStringList& arguments);

    std::vector<std::unique_ptr<QProcess>> players_;
    std::unique_ptr<QProcess> writer_;
};

}  // namespace tessarine::end_to_end
