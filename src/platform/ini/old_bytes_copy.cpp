#include "platform/ini/old_bytes_copy.h"

#include "platform/ini/copy_folders.h"
#include "platform/ini/descriptor_io.h"
#include "platform/ini/leftover_names.h"
#include "platform/ini/save_steps.h"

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

// Gives the whole, flushed copy open at `descriptor` the name `copy`: an
// unnamed file is linked there, a named one renamed from its partial name;
// false, with errno set, when the name is taken.
bool NameCopy(int descriptor, const std::filesystem::path& partial, const std::filesystem::path& copy) {
    if (partial.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, copy.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        return errno == ENOENT && ::linkat(descriptor, "", AT_FDCWD, copy.c_str(), AT_EMPTY_PATH) == 0;  // no /proc
    }
    if (::renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, copy.c_str(), RENAME_NOREPLACE) == 0) return true;
    return errno == EINVAL && ::rename(partial.c_str(), copy.c_str()) == 0;  // a file system without the flag
}

// Writes the whole copy into a new file in the folder, flushes it and only
// then names it, so that a copy under its name is always whole; false, with
// nothing left, when the folder does not take it.
bool WriteCopy(const std::filesystem::path& folder, const std::filesystem::path& file, bool beside,
               std::string_view bytes, const CopyRecord& record, std::filesystem::path& copy, int& error) {
    std::random_device random;
    std::filesystem::path partial;
    int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        // No unnamed files here: a partial name, which a later save removes.
        for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
            partial = folder / PartialCopyName(CopyName(file, beside, record, random()));
            descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (descriptor < 0 && errno != EEXIST) break;
        }
    }
    if (descriptor < 0) {
        error = errno;
        return false;
    }
    const FileDescriptor open(descriptor);
    try {
        WriteAll(descriptor, bytes);
        if (::fsync(descriptor) != 0) ThrowErrno("fsync");
        ReachSaveStep(SaveStep::OldBytesCopyWritten);
        bool named = false;
        for (int attempt = 0; attempt < 100 && !named; ++attempt) {
            copy = folder / CopyName(file, beside, record, random());
            named = NameCopy(descriptor, partial, copy);
            if (!named && errno != EEXIST) ThrowErrno("name " + copy.string());
        }
        if (!named) ThrowErrno("name " + copy.string());
    } catch (const std::system_error& e) {
        error = e.code().value();
        if (!partial.empty()) ::unlink(partial.c_str());
        copy.clear();
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace

OldBytesCopy::OldBytesCopy(const std::filesystem::path& file, std::string_view bytes, const CopyRecord& record) {
    int error = ENOENT;
    for (const CopyFolder& folder : CopyFolders(file)) {
        folder.Make();
        if (WriteCopy(folder.path, file, folder.beside, bytes, record, path_, error)) return;
    }
    path_.clear();
    throw std::system_error(error, std::generic_category(), "keep a copy of " + file.string());
}

OldBytesCopy::~OldBytesCopy() {
    if (!path_.empty() && !kept_) ::unlink(path_.c_str());
}

}  // namespace tessarine
