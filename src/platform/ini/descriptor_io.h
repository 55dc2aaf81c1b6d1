#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace tessarine {

// Raises std::system_error for the current errno; `what` names the step.
[[noreturn]] void ThrowErrno(const std::string& what);

// Writes every byte at the descriptor's position, however short each write
// comes out; raises std::system_error on refusal.
void WriteAll(int descriptor, std::string_view bytes);

// Writes every byte at the offset, counting in `written` how many landed, so a
// caller can undo exactly that much after a refusal.
void WriteAllAt(int descriptor, std::string_view bytes, off_t offset, std::size_t& written);

// Reads from the descriptor's position to the end; raises std::system_error.
std::string ReadAll(int descriptor);

// Makes the folder's entries (a new name, a rename) durable. A folder that
// cannot be opened for that still has them, so this is best effort.
void SyncFolder(const std::filesystem::path& folder);

// An open file descriptor, closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return descriptor_; }
    // Hands the descriptor on: it is no longer closed here.
    int Release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

}  // namespace tessarine
