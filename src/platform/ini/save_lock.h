#pragma once

#include <filesystem>

namespace tessarine {

// An advisory lock that serialises the saves of one file by this program, in
// this process or another, from the read of the old text to the write of the
// new one. It locks the file at the end of the path's symbolic links, or its
// folder while there is no file yet, and makes sure that what it locked is
// still there: a save that replaced the file while we waited leaves a new one
// to lock. A file that cannot be opened to be locked is saved unlocked, as
// before. Raises std::system_error when another save holds the lock for
// longer than any save takes (a stopped process), or when the path's links
// cannot be followed.
class SaveLock {
public:
    explicit SaveLock(const std::filesystem::path& path);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace tessarine
