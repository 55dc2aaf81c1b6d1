#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace tessarine::testing {

// Gives up root for the user `uid` with the primary group `gid` and the one
// further group `group`; false when that was refused.
inline bool BecomeUser(uid_t uid, gid_t gid, gid_t group) {
    return ::setgroups(1, &group) == 0 && ::setresgid(gid, gid, gid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

// Runs the step in a child process that has given up root for the user `uid`
// with the primary group `gid` and the one further group `group`, so the
// kernel judges it as an ordinary user. The step's result (an error text, or
// empty for success) comes back through a pipe; nullopt when the child could
// not become that user or died. Numeric ids need no entry in /etc/passwd or
// /etc/group. Only root can do this.
inline std::optional<std::string> RunAsUser(uid_t uid, gid_t gid, gid_t group,
                                            const std::function<std::string()>& step) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (!BecomeUser(uid, gid, group)) ::_exit(2);
        const std::string result = step();
        const bool sent = ::write(pipeEnds[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        ::_exit(sent ? 0 : 3);  // no exit handlers: they belong to the parent
    }
    ::close(pipeEnds[1]);
    std::string result;
    char buffer[512];
    for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return result;
}

}  // namespace tessarine::testing
