#include "platform/ini/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace tessarine {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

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

void WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("write");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    // Makes the rename itself durable; a folder that cannot be opened for that
    // still has the rename, so this is best effort.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ignored;
    std::filesystem::path target = std::filesystem::is_symlink(path, ignored) ? std::filesystem::weakly_canonical(path)
                                                                              : std::filesystem::absolute(path);

    struct stat old {};
    const bool hasOld = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    TemporaryFile temporary(target);
    WriteAll(temporary.Descriptor(), bytes);
    if (hasOld) {
        if (::geteuid() == 0) {
            // Root saving a user's file leaves it the user's; failure is harmless.
            [[maybe_unused]] const int result = ::fchown(temporary.Descriptor(), old.st_uid, old.st_gid);
        }
        // After the owner, which may clear set-id bits.
        if (::fchmod(temporary.Descriptor(), old.st_mode & 07777) != 0) ThrowErrno("chmod");
    }
    if (::fsync(temporary.Descriptor()) != 0) ThrowErrno("fsync");
    temporary.Close();
    temporary.RenameTo(target);
    SyncFolder(target.parent_path());
}

}  // namespace tessarine
