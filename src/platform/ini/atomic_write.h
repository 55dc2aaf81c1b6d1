#pragma once

#include <filesystem>
#include <string_view>

namespace tessarine {

// Replaces the file's whole content: the bytes go to a new file in the same
// folder, which is flushed to the disk and then renamed over the old one, so
// the old file stays whole until the new one is complete. An existing file's
// permission bits (and, for root, its owner) carry over; a symbolic link keeps
// pointing to the file it named, which is the one replaced.
// Raises std::system_error when the file system refuses; the old file is then
// untouched and no temporary file is left behind.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tessarine
