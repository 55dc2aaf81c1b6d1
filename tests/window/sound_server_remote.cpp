/*
 * Works the end-to-end run's private sound server by launching outside commands:
 * scripts/pulse-test-server for ending, starting, holding and letting go of the server, and pactl
 * for its sources, sinks and recordings. Each command is waited for, and a failure is added to
 * failures rather than stopping the run. Tone players (pacat) and the one paced writer are child
 * processes owned by the object. StopPlaying and the destructor kill and reap them, and Kill stops
 * the players before it ends the server.
 */
#include "window/sound_server_remote.h"

#include <QCoreApplication>

#include <csignal>

namespace tessarine::end_to_end {
namespace {

constexpr int kCommandMs = 30000;

QString ServerDir() { return qEnvironmentVariable("TESSARINE_PULSE_DIR"); }

// Sends the command's output to the null device and gives it kCommandMs to end. It counts as
// success only on a normal exit with code 0, so a crash or a timeout is a failure.
bool Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(kCommandMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

}  // namespace

SoundServerRemote::~SoundServerRemote() {
    StopPlaying();
    // The writer is sent SIGCONT first, in case PauseWriter left it stopped, and is then killed
    // and reaped.
    if (writer_) {
        ResumeWriter();
        writer_->kill();
        writer_->waitForFinished(5000);
    }
}

void SoundServerRemote::Kill() {
    StopPlaying();
    RunPulseScript({"kill", ServerDir()});
}

void SoundServerRemote::Revive() {
    // Passes this process's id as the revived server's owner.
    RunPulseScript({"revive", ServerDir(), "--owner", QString::number(QCoreApplication::applicationPid())});
}

void SoundServerRemote::Freeze() { RunPulseScript({"freeze", ServerDir()}); }

void SoundServerRemote::Thaw() { RunPulseScript({"thaw", ServerDir()}); }

void SoundServerRemote::Play(const QString& tone, const QString& sink) {
    // A second of sound waits at the server: a busy machine never starves it.
    QStringList arguments{"--raw", "--rate=22050", "--channels=1", "--format=s16le", "--latency-msec=1000"};
    // With no sink named, pacat plays into the server's default sink.
    if (!sink.isEmpty()) arguments << "--device=" + sink;
    arguments << tone;
    auto player = std::make_unique<QProcess>();
    player->setStandardOutputFile(QProcess::nullDevice());
    player->start("pacat", arguments);
    if (!player->waitForStarted()) failures.push_back("pacat did not start");
    // Kept even when the start failed, so StopPlaying still kills and drops it.
    players_.push_back(std::move(player));
}

void SoundServerRemote::StopPlaying() {
    for (const auto& player : players_) {
        player->kill();
        player->waitForFinished(5000);
    }
    players_.clear();
}

void SoundServerRemote::AddSource(const QString& source, const QString& sink) {
    // The null sink's monitor is remapped into a source of its own, so anything played into the
    // sink is heard by that source.
    RunPactl({"load-module", "module-null-sink", "sink_name=" + sink, "rate=22050", "channels=1", "norewinds=1"});
    RunPactl({"load-module", "module-remap-source", "source_name=" + source, "master=" + sink + ".monitor"});
}

void SoundServerRemote::SetDefaultSource(const QString& source) { RunPactl({"set-default-source", source}); }

void SoundServerRemote::SuspendSource(const QString& source, bool suspended) {
    RunPactl({"suspend-source", source, suspended ? "1" : "0"});
}

void SoundServerRemote::SuspendSink(const QString& sink, bool suspended) {
    RunPactl({"suspend-sink", sink, suspended ? "1" : "0"});
}

void SoundServerRemote::MoveRecordingTo(const QString& source) {
    // The program's is the one recording that a client made; the server's
    // own modules make the others.
    for (const QString& line : PactlOutput({"list", "short", "source-outputs"}).split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split('\t');
        // In "list short source-outputs" the third tab field names the client, and it is "-" for
        // outputs the server's modules made. Only the first client-made output is moved.
        if (fields.size() > 2 && fields[2] != "-") {
            RunPactl({"move-source-output", fields[0], source});
            return;
        }
    }
    failures.push_back("no recording to move");
}

void SoundServerRemote::AddPipeSource(const QString& source) {
    // The pipe file is created in the server's folder under the source's name. StartWriter writes
    // to that same path.
    RunPactl({"load-module", "module-pipe-source", "source_name=" + source, "file=" + ServerDir() + "/" + source,
              "format=s16le", "rate=22050", "channels=1"});
}

void SoundServerRemote::StartWriter(const QString& tone, const QString& source, double speed) {
    writer_ = std::make_unique<QProcess>();
    writer_->start(qEnvironmentVariable("TESSARINE_E2E_PACED_WRITER"),
                   {tone, ServerDir() + "/" + source, QString::number(speed)});
    if (!writer_->waitForStarted()) failures.push_back("the paced writer did not start");
}

void SoundServerRemote::PauseWriter() {
    // SIGSTOP holds the writer without ending it, so the pipe source gets no data until
    // ResumeWriter.
    if (writer_) ::kill(static_cast<pid_t>(writer_->processId()), SIGSTOP);
}

void SoundServerRemote::ResumeWriter() {
    if (writer_) ::kill(static_cast<pid_t>(writer_->processId()), SIGCONT);
}

void SoundServerRemote::RunPulseScript(const QStringList& arguments) {
    if (!Run(qEnvironmentVariable("TESSARINE_E2E_PULSE_SCRIPT"), arguments))
        failures.push_back("pulse-test-server " + arguments.join(' ').toStdString() + " failed");
}

void SoundServerRemote::RunPactl(const QStringList& arguments) {
    if (!Run("pactl", arguments)) failures.push_back("pactl " + arguments.join(' ').toStdString() + " failed");
}

QString SoundServerRemote::PactlOutput(const QStringList& arguments) {
    QProcess process;
    process.start("pactl", arguments);
    // Unlike Run, the exit status is not checked here. On failure the output is empty, so
    // MoveRecordingTo also records "no recording to move".
    if (!process.waitForFinished(kCommandMs) || process.exitCode() != 0) {
        failures.push_back("pactl " + arguments.join(' ').toStdString() + " failed");
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace tessarine::end_to_end
