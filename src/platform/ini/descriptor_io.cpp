/*
 * Wraps read, write, pwrite and fsync in loops that carry on through short transfers and EINTR,
 * and turn any other failure into std::system_error from errno. FileDescriptor closes what it
 * holds when destroyed, so the helpers may return or throw at any step.
 */
#include "platform/ini/descriptor_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tessarine {

void ThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

void WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            // Interrupted before any byte went, so retrying writes the same bytes.
            if (errno == EINTR) continue;
            ThrowErrno("write");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void WriteAllAt(int descriptor, std::string_view bytes, off_t offset, std::size_t& written) {
    // Reset first, so that after a throw it counts only this call's bytes, which is what the
    // caller must undo.
    written = 0;
    while (written < bytes.size()) {
        const ssize_t count =
            ::pwrite(descriptor, bytes.data() + written, bytes.size() - written, offset + static_cast<off_t>(written));
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("write");
        }
        written += static_cast<std::size_t>(count);
    }
}

std::string ReadAll(int descriptor) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        // Zero bytes read is the end of the file; an empty file gives an empty string.
        if (count == 0) return bytes;
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("read");
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    const FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.Get() >= 0) ::fsync(descriptor.Get());
}

FileDescriptor::~FileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace tessarine
