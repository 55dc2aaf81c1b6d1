#include "platform/ini/old_bytes_copy.h"

#include "platform/ini/descriptor_io.h"
#include "platform/ini/folder_flags.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <system_error>

namespace tessarine {

namespace {

constexpr std::size_t LongestName = 255;

// "<cache>/tessarine", made owner-only where it is missing.
std::optional<std::filesystem::path> CacheFolder() {
    std::filesystem::path cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
        cache = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        cache = std::filesystem::path(home) / ".cache";
    } else {
        return std::nullopt;
    }
    ::mkdir(cache.c_str(), 0700);
    const std::filesystem::path folder = cache / "tessarine";
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

// The copy's name tells whose old bytes it holds, where the name allows.
std::string CopyName(const std::filesystem::path& file, bool beside, std::random_device& random) {
    char tag[32];
    std::snprintf(tag, sizeof tag, "%08x.old", static_cast<unsigned>(random()));
    std::string name = (beside ? "." : "") + file.filename().string() + ".tessarine-" + tag;
    return name.size() <= LongestName ? name : ".tessarine-" + std::string(tag);
}

// Writes the whole copy into a new file in the folder and flushes it and its
// name; false, with nothing left, when the folder does not take it.
bool WriteCopy(const std::filesystem::path& folder, const std::filesystem::path& file, bool beside,
               std::string_view bytes, std::filesystem::path& copy, int& error) {
    std::random_device random;
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        copy = folder / CopyName(file, beside, random);
        descriptor = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno != EEXIST) break;
    }
    if (descriptor < 0) {
        error = errno;
        return false;
    }
    const FileDescriptor open(descriptor);
    try {
        WriteAll(descriptor, bytes);
        if (::fsync(descriptor) != 0) ThrowErrno("fsync");
    } catch (const std::system_error& e) {
        error = e.code().value();
        ::unlink(copy.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace

OldBytesCopy::OldBytesCopy(const std::filesystem::path& file, std::string_view bytes) {
    int error = 0;
    // A copy that could not be removed again would stay for ever.
    const std::filesystem::path folder = file.parent_path();
    if (!FolderKeepsEveryName(folder) && WriteCopy(folder, file, true, bytes, path_, error)) return;
    if (const auto cache = CacheFolder(); cache && WriteCopy(*cache, file, false, bytes, path_, error)) return;
    std::error_code noTemporaryFolder;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(noTemporaryFolder);
    if (!noTemporaryFolder && WriteCopy(temporary, file, false, bytes, path_, error)) return;
    path_.clear();
    throw std::system_error(error, std::generic_category(), "keep a copy of " + file.string());
}

OldBytesCopy::~OldBytesCopy() {
    if (!path_.empty() && !kept_) ::unlink(path_.c_str());
}

}  // namespace tessarine
