#include "platform/ini/save_lock.h"

#include "platform/ini/descriptor_io.h"
#include "platform/ini/link_target.h"
#include "platform/ini/write_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace tessarine {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the path still leads to the locked file.
bool StillThere(const struct stat& locked, const std::filesystem::path& path, const std::filesystem::path& target) {
    struct stat now {};
    return FinalLinkTarget(path) == target && ::stat(target.c_str(), &now) == 0 && SameFile(now, locked);
}

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + LongestWaitForAnotherSave;
    auto pause = std::chrono::microseconds(100);
    for (;; pause = std::min(pause * 2, std::chrono::microseconds(5000))) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) throw SaveBusyError(path);
        const std::filesystem::path target = FinalLinkTarget(path);
        // Writing access: only a writer may lock. Non-blocking, so that a
        // path that became a FIFO cannot hang us.
        FileDescriptor file(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (file.Get() < 0) return;
        struct stat status {};
        if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return;
        const WriteLock lock = TryWriteLock(file.Get());
        if (lock == WriteLock::NotTaken) return;
        if (lock == WriteLock::Taken) {
            if (StillThere(status, path, target)) {
                descriptor_ = file.Release();
                target_ = target;
                return;
            }
            continue;  // replaced while we looked: lock the new one
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    }
}

SaveLock::~SaveLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace tessarine
