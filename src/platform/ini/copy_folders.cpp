#include "platform/ini/copy_folders.h"

#include "platform/ini/folder_flags.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace tessarine {

namespace {

std::optional<std::filesystem::path> CacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "tessarine";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".cache" / "tessarine";
    }
    return std::nullopt;
}

// As std::filesystem::temp_directory_path chooses it, without asking the
// file system: a folder that is not there takes no copy anyway.
std::filesystem::path TemporaryFolder() {
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
        if (const char* folder = std::getenv(name); folder != nullptr && folder[0] != '\0') return folder;
    }
    return "/tmp";
}

}  // namespace

std::vector<CopyFolder> CopyFolders(const std::filesystem::path& file) {
    std::vector<CopyFolder> folders;
    // A copy that could not be removed again would stay for ever.
    if (!FolderKeepsEveryName(file.parent_path())) folders.push_back({file.parent_path(), true});
    // Made only when a copy goes there, so that the search for leftovers
    // finds nothing to read in the common case.
    if (const auto cache = CacheFolder()) folders.push_back({*cache, false, true});
    folders.push_back({TemporaryFolder(), false, false});
    return folders;
}

void CopyFolder::Make() const {
    if (!ours) return;
    ::mkdir(path.parent_path().c_str(), 0700);
    ::mkdir(path.c_str(), 0700);
}

std::vector<std::filesystem::path> FoldersOfLeftovers(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> folders{file.parent_path()};
    for (const auto& folder : {CacheFolder(), std::optional(TemporaryFolder())}) {
        // The file may be in the cache or the temporary folder itself.
        if (folder && std::find(folders.begin(), folders.end(), *folder) == folders.end()) folders.push_back(*folder);
    }
    return folders;
}

}  // namespace tessarine
