#pragma once

#include <filesystem>

namespace tessarine {

// The file that writing to the path reaches: the path itself, or, when it is
// a symbolic link, the end of its chain of links, which may not exist yet (a
// write then creates it there and the links stay links). A chain longer than
// the system follows, a loop among them, raises std::system_error (ELOOP), as
// does a path whose folders cannot be looked into.
std::filesystem::path FinalLinkTarget(const std::filesystem::path& path);

}  // namespace tessarine
