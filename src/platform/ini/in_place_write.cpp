#include "platform/ini/in_place_write.h"

#include "platform/ini/descriptor_io.h"
#include "platform/ini/old_bytes_copy.h"
#include "platform/ini/save_steps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace tessarine {

namespace {

std::size_t FirstDifference(std::string_view a, std::string_view b) {
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(inA - a.begin());
}

// What a failed write changed: the bytes from `from` on that were written
// over, and whether the length was cut.
struct Changed {
    std::size_t from = 0;
    std::size_t written = 0;
    bool cut = false;
};

// Puts back the old bytes where the new ones went. On most file systems this
// rewrites blocks the file already has; one that writes elsewhere (copy on
// write, compression) may want room, and then the copy keeps the old bytes.
void Restore(int descriptor, std::string_view old, const Changed& changed) {
    ReachSaveStep(SaveStep::RestoringOldBytes);
    const std::size_t end = changed.cut ? old.size() : std::min(old.size(), changed.from + changed.written);
    std::size_t written = 0;
    if (end > changed.from) {
        WriteAllAt(descriptor, old.substr(changed.from, end - changed.from), static_cast<off_t>(changed.from), written);
    }
    if (::ftruncate(descriptor, static_cast<off_t>(old.size())) != 0) ThrowErrno("truncate");
    if (::fsync(descriptor) != 0) ThrowErrno("fsync");
}

}  // namespace

void WriteFileInPlace(const std::filesystem::path& path, std::string_view bytes) {
    const FileDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (file.Get() < 0) ThrowErrno("open " + path.string());
    const std::string old = ReadAll(file.Get());
    Changed changed{FirstDifference(old, bytes)};
    // Even bytes only added after the old ones get a copy: the copy's name
    // records what a save cut off part way was writing.
    std::optional<OldBytesCopy> copy;
    if (changed.from < std::max(old.size(), bytes.size())) {
        struct stat status {};
        if (::fstat(file.Get(), &status) != 0) ThrowErrno("stat " + path.string());
        copy.emplace(path, old, CopyRecord{status.st_dev, status.st_ino, bytes.size(), BytesChecksum(bytes)});
        ReachSaveStep(SaveStep::OldBytesCopied);
    }
    try {
        WriteAllAt(file.Get(), bytes.substr(changed.from), static_cast<off_t>(changed.from), changed.written);
        ReachSaveStep(SaveStep::NewBytesWritten);
        if (bytes.size() < old.size()) {
            if (::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0) ThrowErrno("truncate");
            changed.cut = true;
        }
        if (::fsync(file.Get()) != 0) ThrowErrno("fsync");
        ReachSaveStep(SaveStep::NewBytesSynced);
    } catch (const std::system_error& error) {
        bool restored = false;
        try {
            Restore(file.Get(), old, changed);
            restored = true;
        } catch (const std::system_error&) {
            // Reported below: the first refusal is the cause.
        }
        if (restored || !copy) throw;
        copy->Keep();
        throw OldBytesKeptError(error, copy->Path());
    }
}

}  // namespace tessarine
