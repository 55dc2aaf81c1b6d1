/*
 * Reads a file so that the bytes come from a single finished save. Each pass opens the file
 * read-write if it may, else read-only. With the write lock taken, it recovers a cut save and
 * reads under the lock. Without the lock, it keeps a read only if no writer held the lock before
 * or after it and the file's stat did not move. Failed passes repeat with growing pauses until
 * LongestWaitForAnotherSave runs out.
 */
#include "platform/ini/one_save_read.h"

#include "platform/ini/cut_save_recovery.h"
#include "platform/ini/descriptor_io.h"
#include "platform/ini/save_lock.h"
#include "platform/ini/write_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace tessarine {

namespace {

// Compares what a write between the two fstat calls would move: the inode, the size, and the
// modification and change times to the nanosecond.
bool Unchanged(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Seeks to the start first, so the read does not depend on where RecoverCutSave or an earlier read
// left the offset.
std::string ReadFromStart(int descriptor) {
    if (::lseek(descriptor, 0, SEEK_SET) != 0) ThrowErrno("seek");
    return ReadAll(descriptor);
}

// The bytes, when no save changed them while they were read.
std::optional<std::string> ReadUnchanged(int descriptor) {
    struct stat before {};
    struct stat after {};
    // A writer holding the lock before or after the read, or any stat difference, gives nullopt,
    // and the caller tries again on a new descriptor.
    if (WriterHolds(descriptor) || ::fstat(descriptor, &before) != 0) return std::nullopt;
    std::string bytes = ReadFromStart(descriptor);
    if (WriterHolds(descriptor) || ::fstat(descriptor, &after) != 0 || !Unchanged(before, after)) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::string> ReadOneSave(const std::filesystem::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + LongestWaitForAnotherSave;
    auto pause = std::chrono::microseconds(100);
    // Pauses go 100, 200, 400 µs and so on, capped at 5000 µs; the sleep below is also cut to what
    // is left before the deadline.
    for (;; pause = std::min(pause * 2, std::chrono::microseconds(5000))) {
        const int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
        int descriptor = ::open(file.c_str(), O_RDWR | flags);
        const bool writable = descriptor >= 0;
        // A read-only descriptor cannot take the write lock, so it always goes the unlocked route.
        if (!writable) descriptor = ::open(file.c_str(), O_RDONLY | flags);
        const FileDescriptor open(descriptor);  // closing it lets the lock go
        if (descriptor < 0) return std::nullopt;
        const WriteLock lock = writable ? TryWriteLock(descriptor) : WriteLock::NotTaken;
        if (lock == WriteLock::Taken) {
            RecoverCutSave(file, descriptor);
            return ReadFromStart(descriptor);
        }
        if (lock == WriteLock::NotTaken) {
            // HeldByWriter skips the read and waits, and so does a read that a writer disturbed.
            if (auto bytes = ReadUnchanged(descriptor)) return bytes;
        }
        const auto now = std::chrono::steady_clock::now();
        // The deadline is checked only after a pass, so at least one attempt is always made.
        if (now >= deadline) throw SaveBusyError(file);
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    }
}

}  // namespace tessarine
