#pragma once

#include <filesystem>
#include <vector>

namespace tessarine {

// Where a copy of a file's old bytes may go, in the order tried: beside the
// file, unless its folder never lets a name go again; the user's cache folder,
// "<cache>/tessarine" (made owner-only when `make` and missing); the temporary
// folder. Only those that are there.
struct CopyFolder {
    std::filesystem::path path;
    bool beside = false;
};
std::vector<CopyFolder> CopyFolders(const std::filesystem::path& file, bool make);

}  // namespace tessarine
