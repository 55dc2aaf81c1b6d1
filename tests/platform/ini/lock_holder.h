#pragma once

#include "platform/ini/as_other_user.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>

namespace tessarine::testing {

// The locks another program may hold on a settings file or its folder.
enum class LockKind {
    Flock,      // flock(LOCK_EX), which any reader may take
    ReadLock,   // a read lock of the open file description
    PosixRead,  // a process's read lock
    WriteLock,  // a write lock of the open file description, as a save takes it
};

// A process that opens the path (for reading only, unless it takes the write
// lock), as the given user where one is given, takes the lock and holds it
// until this goes. Held() is false when it could not.
class LockHolder {
public:
    LockHolder(const std::filesystem::path& path, LockKind kind, std::optional<uid_t> user = std::nullopt) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            if (user && !BecomeUser(*user, *user, *user)) ::_exit(2);
            const int descriptor = ::open(path.c_str(), (kind == LockKind::WriteLock ? O_RDWR : O_RDONLY) | O_CLOEXEC);
            struct flock lock {};
            lock.l_type = kind == LockKind::WriteLock ? F_WRLCK : F_RDLCK;
            lock.l_whence = SEEK_SET;
            const bool taken =
                descriptor >= 0 && (kind == LockKind::Flock       ? ::flock(descriptor, LOCK_EX) == 0
                                    : kind == LockKind::PosixRead ? ::fcntl(descriptor, F_SETLK, &lock) == 0
                                                                  : ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0);
            const char answer = taken ? 'y' : 'n';
            if (::write(ready[1], &answer, 1) != 1) ::_exit(3);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char answer = 'n';
        held_ = pid_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Held() const { return held_; }

    void Release() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        held_ = false;
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

}  // namespace tessarine::testing
