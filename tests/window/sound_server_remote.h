#pragma once
// The private sound server of an end-to-end run, worked from inside the
// program under test: ended and started again (scripts/pulse-test-server),
// held and let go, its default source changed, tones played into it.
//
// Environment: TESSARINE_PULSE_DIR, the server's folder;
// TESSARINE_E2E_PULSE_SCRIPT, scripts/pulse-test-server.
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

private:
    void RunPulseScript(const QStringList& arguments);
    void RunPactl(const QStringList& arguments);

    std::vector<std::unique_ptr<QProcess>> players_;
};

}  // namespace tessarine::end_to_end
