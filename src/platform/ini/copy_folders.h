#pragma once

#include <filesystem>
#include <vector>

namespace tessarine {

// Where a copy of a file's old bytes may go, in the order tried: beside the
// file, unless its folder never lets a name go again; the user's cache folder,
// "<cache>/tessarine"; the temporary folder.
struct CopyFolder {
    std::filesystem::path path;
    bool beside = false;
    bool ours = false;  // ours to make, owner-only, where it is missing

    // Makes the folder where it is ours and missing.
    void Make() const;
};
std::vector<CopyFolder> CopyFolders(const std::filesystem::path& file);

// Every folder where a save of the file may have left a file of its own,
// beside the file first, each once; nothing is made or looked up.
std::vector<std::filesystem::path> FoldersOfLeftovers(const std::filesystem::path& file);

}  // namespace tessarine
