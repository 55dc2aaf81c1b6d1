#pragma once

#include <filesystem>

namespace tessarine {

// Gives the file open at `descriptor`, made owner-only in the folder, the
// access ACL and mode that the folder's default ACL gives any new file made
// with mode 0666 (as the kernel does at creation, where the umask plays no
// part). False, with nothing changed, when the folder has no default ACL or
// the file system keeps none.
bool GiveFolderDefaultAcl(const std::filesystem::path& folder, int descriptor);

}  // namespace tessarine
