#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace tessarine {

// Replaces the content of the existing regular file at the path through the
// file itself, so owner, group, mode, attributes and every other name of the
// file stay as they were. Before the first byte changes, a complete copy of
// the old bytes is on the disk (see OldBytesCopy), named after the file and the
// new bytes, so that a stop part way is undone or finished the next time (see
// RecoverCutSave); the new bytes go over the old ones from the first byte that
// differs, then the length is cut, and the copy is removed once the file is
// flushed. Other programs that read the file meanwhile may see a mix; ours
// wait for the write lock that the caller holds (see ReadOneSave). Raises
// std::system_error when a step is refused, after the old bytes have been
// written back, or OldBytesKeptError when even that was refused.
void WriteFileInPlace(const std::filesystem::path& path, std::string_view bytes);

// A failed in-place write that could not give the file its old bytes back:
// they are whole in the copy.
class OldBytesKeptError : public std::system_error {
public:
    OldBytesKeptError(const std::system_error& cause, std::filesystem::path copy)
        : std::system_error(cause), copy_(std::move(copy)) {}

    const std::filesystem::path& Copy() const { return copy_; }

private:
    std::filesystem::path copy_;
};

}  // namespace tessarine
