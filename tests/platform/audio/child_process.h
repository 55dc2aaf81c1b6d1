#pragma once

#include <QByteArray>
#include <QStringList>

#include <sys/types.h>
#include <chrono>

namespace tessarine {

// A program run by a test, started with posix_spawn rather than QProcess:
// Qt starts its children in a way the thread sanitizer cannot follow, and
// after that the sanitizer misses the lock hand-overs between every pair of
// threads of the process, so a sound test under it would see false races.
// The child gets this process's environment; it is killed and reaped when
// the object goes, unless it has been waited for.
class ChildProcess {
public:
    // Throws std::runtime_error when the program cannot be started. With
    // captureOutput, Finish returns its standard output and error; without,
    // they go nowhere.
    ChildProcess(const QString& program, const QStringList& arguments, bool captureOutput);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    struct Result {
        bool exitedWithZero = false;
        QByteArray output;
        QByteArray errors;
    };
    // Waits for the end, killing the child after timeout.
    Result Finish(std::chrono::milliseconds timeout);

private:
    void KillAndReap();

    pid_t pid_ = -1;
    int output_ = -1;
    int errors_ = -1;
};

}  // namespace tessarine
