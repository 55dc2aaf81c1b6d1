#include "platform/ini/copy_folders.h"

#include "platform/ini/folder_flags.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

namespace tessarine {

namespace {

std::optional<std::filesystem::path> CacheFolder(bool make) {
    std::filesystem::path cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
        cache = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        cache = std::filesystem::path(home) / ".cache";
    } else {
        return std::nullopt;
    }
    const std::filesystem::path folder = cache / "tessarine";
    if (make) {
        ::mkdir(cache.c_str(), 0700);
        ::mkdir(folder.c_str(), 0700);
    }
    return folder;
}

}  // namespace

std::vector<CopyFolder> CopyFolders(const std::filesystem::path& file, bool make) {
    std::vector<CopyFolder> folders;
    // A copy that could not be removed again would stay for ever.
    if (!FolderKeepsEveryName(file.parent_path())) folders.push_back({file.parent_path(), true});
    if (const auto cache = CacheFolder(make)) folders.push_back({*cache, false});
    std::error_code noTemporaryFolder;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(noTemporaryFolder);
    if (!noTemporaryFolder) folders.push_back({temporary, false});
    return folders;
}

}  // namespace tessarine
