#include "platform/ini/file_flags.h"

#include "platform/ini/descriptor_io.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <cerrno>

namespace tessarine {

namespace {

// Append-only and immutable files are not replaced by a rename at all; the
// rest describe the new file's own blocks.
constexpr int CopiedFlags =
    FS_NODUMP_FL | FS_NOATIME_FL | FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NOCOW_FL;

bool NoFlagsHere(int error) { return error == ENOTTY || error == ENOTSUP || error == EINVAL; }

}  // namespace

bool CopyFileFlags(const std::filesystem::path& from, int to) {
    const FileDescriptor old(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    int oldFlags = 0;
    if (old.Get() < 0) return false;
    if (::ioctl(old.Get(), FS_IOC_GETFLAGS, &oldFlags) != 0) return NoFlagsHere(errno);
    // A new file starts without them.
    if ((oldFlags & CopiedFlags) == 0) return true;
    int newFlags = 0;
    if (::ioctl(to, FS_IOC_GETFLAGS, &newFlags) != 0) return (oldFlags & CopiedFlags) == 0;
    if ((newFlags & CopiedFlags) == (oldFlags & CopiedFlags)) return true;
    int wanted = (newFlags & ~CopiedFlags) | (oldFlags & CopiedFlags);
    if (::ioctl(to, FS_IOC_SETFLAGS, &wanted) != 0) return false;
    // Some file systems take flags they do not keep.
    return ::ioctl(to, FS_IOC_GETFLAGS, &newFlags) == 0 && (newFlags & CopiedFlags) == (oldFlags & CopiedFlags);
}

}  // namespace tessarine
