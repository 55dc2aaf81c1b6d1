/*
 * Runs a test's helper program with posix_spawnp, which searches PATH, and collects its output.
 * The constructor starts the child with stdin on /dev/null and with stdout and stderr either on
 * two pipes or on /dev/null. Finish reads both pipes until they end or the deadline passes, then
 * reaps the child and reports whether it exited with status 0. KillAndReap clears pid_, so once
 * Finish has reaped the child the destructor has no process left to kill.
 */
#include "platform/audio/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace tessarine {

namespace {

void CloseIfOpen(int& descriptor) {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
}

// Reads what is there; false at the end of the stream.
bool ReadSome(int descriptor, QByteArray& into) {
    // One read of up to 4096 bytes; a read error returns false just as the end of the stream does,
    // so the caller closes the pipe.
    std::array<char, 4096> buffer{};
    const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
    if (got > 0) into.append(buffer.data(), got);
    return got > 0;
}

}  // namespace

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments, bool captureOutput) {
    std::vector<std::string> words{program.toStdString()};
    for (const QString& argument : arguments) words.push_back(argument.toStdString());
    std::vector<char*> argv;
    // argv points into words, so words must stay alive until the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int outputPipe[2] = {-1, -1};
    int errorPipe[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_CLOEXEC keeps the pipe ends out of the child, while the dup2 copies onto stdout and stderr
    // stay open in it.
    if (captureOutput && ::pipe2(outputPipe, O_CLOEXEC) == 0 && ::pipe2(errorPipe, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const int failed = ::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends, or its reads would never see the end of the stream
    // after the child exits.
    for (int* end : {&outputPipe[1], &errorPipe[1]}) CloseIfOpen(*end);
    output_ = outputPipe[0];
    errors_ = errorPipe[0];
    if (failed != 0) {
        pid_ = -1;
        CloseIfOpen(output_);
        CloseIfOpen(errors_);
        throw std::runtime_error("cannot start " + words.front());
    }
}

ChildProcess::~ChildProcess() {
    KillAndReap();
    CloseIfOpen(output_);
    CloseIfOpen(errors_);
}

ChildProcess::Result ChildProcess::Finish(std::chrono::milliseconds timeout) {
    Result result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Both pipes are read until they end, so a child never waits on a full one.
    while (output_ >= 0 || errors_ >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        std::array<pollfd, 2> watched{pollfd{output_, POLLIN, 0}, pollfd{errors_, POLLIN, 0}};
        // A timeout or an interrupted poll loops back to check the deadline; poll skips any
        // descriptor that is -1.
        if (::poll(watched.data(), watched.size(), static_cast<int>(left.count())) <= 0) continue;
        if (watched[0].revents != 0 && !ReadSome(output_, result.output)) CloseIfOpen(output_);
        if (watched[1].revents != 0 && !ReadSome(errors_, result.errors)) CloseIfOpen(errors_);
    }
    // A pipe still open here means the deadline passed, so the child is killed and exitedWithZero
    // stays false.
    if (output_ >= 0 || errors_ >= 0) {
        KillAndReap();
        return result;
    }
    int status = 0;
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
        result.exitedWithZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        pid_ = -1;
    }
    return result;
}

void ChildProcess::KillAndReap() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    // Waiting after SIGKILL leaves no zombie process behind.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace tessarine
