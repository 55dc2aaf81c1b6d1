#include "platform/ini/link_target.h"

#include "platform/ini/descriptor_io.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace tessarine {

namespace {

// As many links as the kernel follows in one path (MAXSYMLINKS).
constexpr int MaxLinks = 40;

}  // namespace

std::filesystem::path FinalLinkTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0) {
            if (errno == ENOENT) return target;  // not there yet
            ThrowErrno("look up " + target.string());
        }
        if (!S_ISLNK(status.st_mode)) return target;
        if (links == MaxLinks) {
            throw std::system_error(ELOOP, std::generic_category(), "follow the links of " + path.string());
        }
        // A relative link is relative to the folder that holds it; the path
        // is not normalised, so ".." goes where the kernel would take it.
        const std::filesystem::path next = std::filesystem::read_symlink(target);
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

}  // namespace tessarine
