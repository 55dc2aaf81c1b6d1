#pragma once

#include <filesystem>
#include <string_view>

namespace tessarine {

// Replaces the content of the existing regular file at the path through the
// file itself: its old bytes are kept, the file is truncated, the new bytes
// are written and flushed to the disk. Owner, group, mode and every other name
// of the file stay as they were. Raises std::system_error when a step is
// refused; the old bytes have then been written back.
void WriteFileInPlace(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tessarine
