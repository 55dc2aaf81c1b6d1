#include "platform/ini/write_lock.h"

#include <fcntl.h>

#include <cerrno>

namespace tessarine {

namespace {

struct flock WholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

}  // namespace

WriteLock TryWriteLock(int descriptor) {
    // Twice: a writer that lets go between the try and the question leaves
    // the lock free, not held by readers.
    for (int attempt = 0; attempt < 2; ++attempt) {
        struct flock lock = WholeFile(F_WRLCK);
        if (::fcntl(descriptor, F_OFD_SETLK, &lock) == 0) return WriteLock::Taken;
        if (errno != EAGAIN && errno != EACCES) return WriteLock::NotTaken;
        // A reader's read lock conflicts with ours as well; only a writer's
        // lock may make a save wait.
        if (WriterHolds(descriptor)) return WriteLock::HeldByWriter;
    }
    return WriteLock::NotTaken;
}

bool WriterHolds(int descriptor) {
    // A read lock conflicts with write locks only.
    struct flock lock = WholeFile(F_RDLCK);
    return ::fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace tessarine
