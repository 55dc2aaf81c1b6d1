#include "platform/ini/default_acl.h"

#include <sys/xattr.h>

#include <cstdint>
#include <string>

namespace tessarine {

namespace {

// The layout of system.posix_acl_*: a 4-byte version, then entries of a
// 2-byte tag, 2-byte permissions and 4-byte id, all little-endian.
constexpr std::size_t HeaderSize = 4;
constexpr std::size_t EntrySize = 8;
constexpr std::uint16_t UserObject = 0x01;
constexpr std::uint16_t GroupObject = 0x04;
constexpr std::uint16_t Mask = 0x10;
constexpr std::uint16_t Other = 0x20;
constexpr std::uint16_t ReadWrite = 6;  // what mode 0666 grants each class

std::uint16_t Get16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                  << 8);
}

void Put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

}  // namespace

bool GiveFolderDefaultAcl(const std::filesystem::path& folder, int descriptor) {
    char buffer[4096];
    const ssize_t size = ::getxattr(folder.c_str(), "system.posix_acl_default", buffer, sizeof buffer);
    if (size <= static_cast<ssize_t>(HeaderSize) || (size - HeaderSize) % EntrySize != 0) return false;
    std::string acl(buffer, static_cast<std::size_t>(size));
    bool hasMask = false;
    for (std::size_t at = HeaderSize; at < acl.size(); at += EntrySize) hasMask = hasMask || Get16(acl, at) == Mask;
    // The mode's classes limit the owner, the mask (the owning group where
    // there is no mask) and the others; named entries stay as they are.
    for (std::size_t at = HeaderSize; at < acl.size(); at += EntrySize) {
        const std::uint16_t tag = Get16(acl, at);
        if (tag == UserObject || tag == Other || tag == (hasMask ? Mask : GroupObject)) {
            Put16(acl, at + 2, Get16(acl, at + 2) & ReadWrite);
        }
    }
    // The kernel sets the mode's bits from the ACL it takes.
    return ::fsetxattr(descriptor, "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
}

}  // namespace tessarine
