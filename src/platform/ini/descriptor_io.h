#pragma once

#include <string>
#include <string_view>

namespace tessarine {

// Raises std::system_error for the current errno; `what` names the step.
[[noreturn]] void ThrowErrno(const std::string& what);

// Writes every byte at the descriptor's position, however short each write
// comes out; raises std::system_error on refusal.
void WriteAll(int descriptor, std::string_view bytes);

// Reads from the descriptor's position to the end; raises std::system_error.
std::string ReadAll(int descriptor);

// An open file descriptor, closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

}  // namespace tessarine
