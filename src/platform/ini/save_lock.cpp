#include "platform/ini/save_lock.h"

#include "platform/ini/descriptor_io.h"
#include "platform/ini/link_target.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

namespace tessarine {

namespace {

// Far longer than a save of the largest settings file to the slowest disk.
constexpr auto LongestWait = std::chrono::seconds(30);

// Reading or writing access is enough for a lock; a non-blocking open so that
// a path that became a FIFO cannot hang us.
int OpenToLock(const std::filesystem::path& path, bool folder) {
    if (folder) return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    const int descriptor = ::open(path.c_str(), O_RDONLY | flags);
    return descriptor >= 0 ? descriptor : ::open(path.c_str(), O_WRONLY | flags);
}

void Lock(int descriptor, const std::filesystem::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + LongestWait;
    auto pause = std::chrono::microseconds(100);
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return;  // a file system without locks: unserialised
        if (std::chrono::steady_clock::now() > deadline) {
            ::close(descriptor);
            throw std::system_error(ETIMEDOUT, std::generic_category(), "wait for another save of " + path.string());
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& path) {
    for (;;) {
        const std::filesystem::path target = FinalLinkTarget(path);
        struct stat status {};
        const bool exists = ::stat(target.c_str(), &status) == 0;
        const std::filesystem::path locked = exists ? target : target.parent_path();
        const int descriptor = OpenToLock(locked, !exists);
        if (descriptor < 0) return;
        Lock(descriptor, path);

        // What we waited for may have been replaced, removed or created meanwhile.
        struct stat lockedStatus {};
        struct stat now {};
        bool stillThere = false;
        try {
            stillThere = ::fstat(descriptor, &lockedStatus) == 0 && FinalLinkTarget(path) == target &&
                         (exists ? ::stat(target.c_str(), &now) == 0 && SameFile(now, lockedStatus)
                                 : ::stat(target.c_str(), &now) != 0 && errno == ENOENT);
        } catch (...) {
            ::close(descriptor);
            throw;
        }
        if (stillThere) {
            descriptor_ = descriptor;
            return;
        }
        ::close(descriptor);
    }
}

SaveLock::~SaveLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace tessarine
