#include "platform/ini/in_place_write.h"

#include "platform/ini/descriptor_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace tessarine {

namespace {

// Truncating first gives the new bytes the room the old ones took, and the
// old bytes their room again when they go back after a full disk.
void Overwrite(int descriptor, std::string_view bytes) {
    if (::ftruncate(descriptor, 0) != 0) ThrowErrno("truncate");
    if (::lseek(descriptor, 0, SEEK_SET) != 0) ThrowErrno("seek");
    WriteAll(descriptor, bytes);
    if (::fsync(descriptor) != 0) ThrowErrno("fsync");
}

}  // namespace

void WriteFileInPlace(const std::filesystem::path& path, std::string_view bytes) {
    const FileDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (file.Get() < 0) ThrowErrno("open " + path.string());
    const std::string old = ReadAll(file.Get());
    try {
        Overwrite(file.Get(), bytes);
    } catch (const std::system_error&) {
        try {
            Overwrite(file.Get(), old);
        } catch (const std::system_error&) {
            // Nothing more can be done; the first refusal is reported.
        }
        throw;
    }
}

}  // namespace tessarine
