#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

namespace tessarine::testing {

// A step run in a child process of its own, so that it may be killed, limited
// or given up root without touching the test. Its result text comes back
// through a pipe when it ends.
class Child {
public:
    explicit Child(const std::function<std::string()>& step) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pipeEnds[0]);
            const std::string result = step();
            const bool sent = ::write(pipeEnds[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
            ::_exit(sent ? 0 : 3);  // no exit handlers: they belong to the parent
        }
        ::close(pipeEnds[1]);
        output_ = pipeEnds[0];
    }
    ~Child() { Finish(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Waits for the child; its wait status and result.
    struct End {
        int status = -1;
        std::string result;
        bool Exited() const { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
        bool Killed() const { return status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
    };
    End Finish() {
        End end;
        if (output_ >= 0) {
            char buffer[512];
            for (ssize_t count; (count = ::read(output_, buffer, sizeof buffer)) > 0;) {
                result_.append(buffer, static_cast<std::size_t>(count));
            }
            ::close(output_);
            output_ = -1;
        }
        if (pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, 0) == pid_) status_ = status;
            pid_ = -1;
        }
        end.status = status_;
        end.result = result_;
        return end;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    int status_ = -1;
    std::string result_;
};

}  // namespace tessarine::testing
