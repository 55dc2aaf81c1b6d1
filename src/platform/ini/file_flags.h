#pragma once

#include <filesystem>

namespace tessarine {

// Gives the file open at `to` the inode flags of the file at `from` that a
// user may set (chattr: no dump, no atime updates, secure deletion, undelete,
// compression, synchronous writes, no copy on write). False when one of them
// does not take: the new file could not stand for the old. True where the
// file system has no such flags.
bool CopyFileFlags(const std::filesystem::path& from, int to);

}  // namespace tessarine
