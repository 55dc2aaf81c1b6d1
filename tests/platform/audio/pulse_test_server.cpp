/*
 * Starts a private PulseAudio server for the tests through an external script, whose path comes
 * from TESSARINE_PULSE_TEST_SERVER_SCRIPT, and stops it again. The constructor runs the script's
 * start command and exports the variables it prints into this process's environment, so clients
 * started later find the server. The other methods run further script commands on the server's
 * directory, unload its sources through pactl, read its log, or start pacat to play sound into it.
 */
#include "platform/audio/pulse_test_server.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>

#include <chrono>
#include <stdexcept>
#include <string>

namespace tessarine {

namespace {

// Each script or pactl run is given this long; after that the child is killed and the run counts
// as failed.
constexpr std::chrono::seconds ScriptTimeout{30};

QString Script() { return QStringLiteral(TESSARINE_PULSE_TEST_SERVER_SCRIPT); }

QByteArray RunScript(const QStringList& arguments) {
    ChildProcess script(Script(), arguments, true);
    const ChildProcess::Result result = script.Finish(ScriptTimeout);
    if (!result.exitedWithZero) {
        throw std::runtime_error("pulse-test-server " + arguments.join(' ').toStdString() +
                                 " failed: " + result.errors.toStdString());
    }
    return result.output;
}

}  // namespace

PulseTestServer::PulseTestServer() {
    const QByteArray lines = RunScript({"start", "--owner", QString::number(QCoreApplication::applicationPid())});
    for (const QByteArray& line : lines.split('\n')) {
        // Accepts lines of the form export NAME=value or NAME=value, and uses the value exactly as
        // printed.
        const QByteArray assignment = line.startsWith("export ") ? line.mid(7) : line;
        const qsizetype equals = assignment.indexOf('=');
        // Skips empty lines and lines with no name before the equals sign.
        if (equals <= 0) {
            continue;
        }
        const QByteArray name = assignment.left(equals);
        const QByteArray value = assignment.mid(equals + 1);
        // The directory is kept for later commands but is not exported.
        if (name == "TESSARINE_PULSE_DIR") {
            dir_ = QString::fromLocal8Bit(value);
        } else {
            if (name == "PULSE_SERVER") {
                address_ = QString::fromLocal8Bit(value);
            }
            qputenv(name.constData(), value);
        }
    }
    // A start that exited with 0 but printed no directory or no server address still fails here.
    if (dir_.isEmpty() || address_.isEmpty()) {
        throw std::runtime_error("pulse-test-server start printed no server: " + lines.toStdString());
    }
}

PulseTestServer::~PulseTestServer() {
    try {
        RunScript({"stop", dir_});
    } catch (const std::exception&) {
        // The server's own watcher ends it with this process.
    }
}

void PulseTestServer::Kill() { RunScript({"kill", dir_}); }

void PulseTestServer::Revive() {
    RunScript({"revive", dir_, "--owner", QString::number(QCoreApplication::applicationPid())});
}

void PulseTestServer::Freeze() { RunScript({"freeze", dir_}); }

void PulseTestServer::Thaw() { RunScript({"thaw", dir_}); }

void PulseTestServer::RemoveSources() {
    // The sink goes too, or its monitor would be left as a source.
    for (const char* module : {"module-remap-source", "module-null-sink"}) {
        ChildProcess pactl("pactl", {"unload-module", module}, true);
        const ChildProcess::Result result = pactl.Finish(ScriptTimeout);
        // The first unload that fails throws, so any module after it stays loaded.
        if (!result.exitedWithZero) {
            throw std::runtime_error(std::string("pactl unload-module ") + module +
                                     " failed: " + result.errors.toStdString());
        }
    }
}

QString PulseTestServer::Log() const {
    QFile log(dir_ + "/log");
    // A log that is missing or cannot be read gives an empty string.
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

std::unique_ptr<PulseTestPlayer> PulseTestServer::Play(std::span<const std::int16_t> samples) const {
    QTemporaryFile sound(dir_ + "/sound-XXXXXX.raw");
    // The file must outlive this object, because pacat reads it after the function has returned.
    sound.setAutoRemove(false);
    if (!sound.open() ||
        sound.write(reinterpret_cast<const char*>(samples.data()), static_cast<qint64>(samples.size_bytes())) !=
            static_cast<qint64>(samples.size_bytes())) {
        throw std::runtime_error("cannot write the sound to play");
    }
    sound.close();

    // The player finds the server through this process's environment. It
    // keeps a second of sound at the server, so that a busy machine holding
    // it up never leaves a gap in what the sink plays.
    return std::make_unique<PulseTestPlayer>(std::make_unique<ChildProcess>(
        "pacat",
        QStringList{"--playback", "--raw", "--rate=22050", "--channels=1", "--format=s16le", "--latency-msec=1000",
                    "--device=tessarine_speaker", sound.fileName()},
        false));
}

}  // namespace tessarine
