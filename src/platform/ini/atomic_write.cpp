#include "platform/ini/atomic_write.h"

#include "platform/ini/descriptor_io.h"
#include "platform/ini/in_place_write.h"
#include "platform/ini/link_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

namespace tessarine {

namespace {

// The temporary file: removed again unless it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            // A short name of fixed length: the target's own name may be as
            // long as the file system allows.
            char name[32];
            std::snprintf(name, sizeof name, ".tessarine-%08x.tmp", static_cast<unsigned>(random()));
            path_ = target.parent_path() / name;
            descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor_ >= 0) return;
            if (errno != EEXIST) ThrowErrno("create " + path_.string());
        }
        ThrowErrno("create a temporary file beside " + target.string());
    }
    ~TemporaryFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!renamed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Descriptor() const { return descriptor_; }

    void Close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0) ThrowErrno("close " + path_.string());
    }

    void RenameTo(const std::filesystem::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) ThrowErrno("rename to " + target.string());
        renamed_ = true;
    }

private:
    std::filesystem::path path_;
    int descriptor_ = -1;
    bool renamed_ = false;
};

void SyncFolder(const std::filesystem::path& folder) {
    // Makes the rename itself durable; a folder that cannot be opened for that
    // still has the rename, so this is best effort.
    const FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.Get() >= 0) ::fsync(descriptor.Get());
}

// Puts the bytes in place by renaming a new file over the target, unless the
// new file cannot take the old one's owner and group: then it returns false
// and leaves everything as it was.
bool ReplaceByRename(const std::filesystem::path& target, std::string_view bytes,
                     const std::optional<struct stat>& old) {
    TemporaryFile temporary(target);
    // Tried for every user: root may give the file to anyone, a member of the
    // old group may give it that group, and for the file's own owner with its
    // own group this changes nothing.
    if (old && ::fchown(temporary.Descriptor(), old->st_uid, old->st_gid) != 0) return false;
    WriteAll(temporary.Descriptor(), bytes);
    // After the owner and the bytes, which may both clear set-id bits.
    if (old && ::fchmod(temporary.Descriptor(), old->st_mode & 07777) != 0) ThrowErrno("chmod");
    if (::fsync(temporary.Descriptor()) != 0) ThrowErrno("fsync");
    temporary.Close();
    temporary.RenameTo(target);
    SyncFolder(target.parent_path());
    return true;
}

}  // namespace

// Two ways to put the new bytes in place. Renaming a complete new file over
// the old one keeps the old file whole until the new one is complete, even if
// the program or the machine stops half way, so it is the way taken whenever
// the new file can stand for the old one. But the new file is another file:
// it only stands for the old one when it takes the old owner, group and mode,
// and when no other name points to the old file; and it can only be made in
// a folder we may add files to. Otherwise the bytes go through the old file
// itself, which keeps what it is; a failure part way writes the old bytes
// back.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path target = FinalLinkTarget(std::filesystem::absolute(path));
    std::optional<struct stat> old;
    if (struct stat status{}; ::stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode)) old = status;

    const bool hasOtherNames = old && old->st_nlink > 1;
    const bool folderIsClosed = old && ::access(target.parent_path().c_str(), W_OK) != 0;
    if (hasOtherNames || folderIsClosed || !ReplaceByRename(target, bytes, old)) WriteFileInPlace(target, bytes);
}

}  // namespace tessarine
