#pragma once

#include <filesystem>

namespace tessarine {

// Gives the file open at `to` every extended attribute of the file at `from`,
// its ACL (system.posix_acl_access) among them, and takes from it any that
// `from` lacks (such as an ACL inherited from the folder). False when one of
// them cannot be read, given or taken (a security label the user may not
// set, a file system without them): the new file could not stand for the old.
bool CopyExtendedAttributes(const std::filesystem::path& from, int to);

}  // namespace tessarine
