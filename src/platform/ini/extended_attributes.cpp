/*
 * Makes an open file's extended attributes match a named file's. It first removes the target's
 * names the source lacks, then reads each source attribute and sets it on the target. Every list
 * and value is read with a size query followed by a read, retried when the data outgrew the buffer
 * in between. The first failure stops it with false, and what was already done stays.
 */
#include "platform/ini/extended_attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace tessarine {

namespace {

// Calls `read(buffer, size)` with a buffer that grows until the result fits;
// the attributes may grow between the call for the size and the call itself.
template <typename Read>
std::optional<std::string> ReadGrowing(Read read) {
    std::string buffer;
    // Eight rounds bound the retries should the attributes keep changing.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return std::nullopt;
        buffer.resize(static_cast<std::size_t>(size));
        const ssize_t count = read(buffer.data(), buffer.size());
        if (count >= 0) {
            buffer.resize(static_cast<std::size_t>(count));
            return buffer;
        }
        // ERANGE means the data grew after the size query; any other errno is left for the caller
        // to inspect.
        if (errno != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

// The names, or none on a file system that keeps no attributes.
std::optional<std::vector<std::string>> Names(std::optional<std::string> list) {
    if (!list) {
        // A file system without attributes counts as an empty list, so that side has nothing to
        // remove or copy.
        if (errno == ENOTSUP) return std::vector<std::string>{};
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (std::size_t start = 0; start < list->size();) {
        // Names end in NUL; a last name without one runs to the end of the list.
        const std::size_t end = list->find('\0', start);
        names.push_back(list->substr(start, end - start));
        start = end == std::string::npos ? list->size() : end + 1;
    }
    return names;
}

}  // namespace

bool CopyExtendedAttributes(const std::filesystem::path& from, int to) {
    const char* source = from.c_str();
    const auto oldNames = Names(ReadGrowing([&](char* b, std::size_t s) { return ::listxattr(source, b, s); }));
    const auto newNames = Names(ReadGrowing([&](char* b, std::size_t s) { return ::flistxattr(to, b, s); }));
    if (!oldNames || !newNames) return false;
    for (const std::string& name : *newNames) {
        if (std::find(oldNames->begin(), oldNames->end(), name) == oldNames->end() &&
            ::fremovexattr(to, name.c_str()) != 0) {
            return false;
        }
    }
    for (const std::string& name : *oldNames) {
        const auto value = ReadGrowing([&](char* b, std::size_t s) { return ::getxattr(source, name.c_str(), b, s); });
        if (!value || ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) return false;
    }
    return true;
}

}  // namespace tessarine
