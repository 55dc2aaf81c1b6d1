/*
 * Reads the folder's inode flags through FS_IOC_GETFLAGS; only append-only or immutable gives
 * true, and a failed open or ioctl gives false.
 */
#include "platform/ini/folder_flags.h"

#include "platform/ini/descriptor_io.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

namespace tessarine {

bool FolderKeepsEveryName(const std::filesystem::path& folder) {
    const FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int flags = 0;
    return descriptor.Get() >= 0 && ::ioctl(descriptor.Get(), FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

}  // namespace tessarine
