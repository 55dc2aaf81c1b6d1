#include "platform/ini/new_file.h"

#include "platform/ini/descriptor_io.h"
#include "platform/ini/leftover_names.h"
#include "platform/ini/save_steps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

namespace tessarine {

namespace {

// Calls `make(name)` with new unique names until one is not taken; the result
// is make's, or -1 with errno set.
template <typename Make>
int WithUniqueName(const std::filesystem::path& target, std::filesystem::path& name, Make make) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target.parent_path() / NewFileName(target, random());
        const int result = make(name);
        if (result >= 0 || errno != EEXIST) return result;
    }
    return -1;
}

// Targets that a rename cannot replace, where writing through the old file
// still can: a file mounted in place, another file system, an old name that
// may not be removed (an append-only or immutable file, a sticky folder).
bool CannotBeReplaced(int error) { return error == EBUSY || error == EXDEV || error == EPERM || error == EACCES; }

}  // namespace

NewFile::NewFile(const std::filesystem::path& target, mode_t mode) {
    const std::filesystem::path folder = target.parent_path();
    descriptor_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (descriptor_ >= 0) return;
    // No unnamed files here (an older or a network file system): a named one.
    descriptor_ = WithUniqueName(target, path_, [](const std::filesystem::path& name) {
        return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    });
    if (descriptor_ < 0) {
        const std::string name = path_.string();
        path_.clear();
        ThrowErrno("create " + name);
    }
}

NewFile::~NewFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (Named() && !replaced_) ::unlink(path_.c_str());
}

void NewFile::Close() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0) ThrowErrno("close");
}

bool NewFile::Replace(const std::filesystem::path& target, bool targetExists) {
    if (!Named()) {
        // Named only now that it is complete: at the target itself where
        // there is none yet, else beside it and at once renamed.
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
        const auto link = [&](const std::filesystem::path& name) {
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
            if (errno != ENOENT) return -1;
            return ::linkat(descriptor_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);  // no /proc
        };
        if (!targetExists && link(target) == 0) {
            replaced_ = true;
            Close();
            ReachSaveStep(SaveStep::NewFileInPlace);
            return true;
        }
        std::filesystem::path name;
        const int linked = WithUniqueName(target, name, link);
        if (linked != 0) {
            if (CannotBeReplaced(errno) || errno == ENOENT) return false;
            ThrowErrno("link " + name.string());
        }
        path_ = name;
    }
    ReachSaveStep(SaveStep::NewFileNamed);
    Close();
    if (::rename(path_.c_str(), target.c_str()) != 0) {
        if (CannotBeReplaced(errno)) return false;
        ThrowErrno("rename to " + target.string());
    }
    replaced_ = true;
    ReachSaveStep(SaveStep::NewFileInPlace);
    return true;
}

}  // namespace tessarine
