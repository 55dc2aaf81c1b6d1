#pragma once

#include <filesystem>

namespace tessarine {

// True for an append-only or immutable folder, which takes new names but lets
// none go: a file renamed over another there, or a temporary file, could never
// be removed. False where the file system has no such flags or the folder
// cannot be opened to ask.
bool FolderKeepsEveryName(const std::filesystem::path& folder);

}  // namespace tessarine
