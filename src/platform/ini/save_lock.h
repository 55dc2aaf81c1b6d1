#pragma once

#include <filesystem>
#include <system_error>

namespace tessarine {

// Serialises the saves of one file by this program, in this process or
// another, from the read of the old text to the write of the new one: a write
// lock (see TryWriteLock) on the file at the end of the path's symbolic links,
// made sure to be on the file still there, since a save that replaced the file
// while we waited leaves a new one to lock. Nothing is locked for a file that
// does not exist yet (the new file takes its name only where there is none, see
// NewFile), nor where only readers' locks stand in the way or the file system
// has no locks: the save then goes on unserialised rather than wait on someone
// who may not write the file. Raises SaveBusyError when another save holds the
// file past LongestWaitForAnotherSave, std::system_error when the path's links
// cannot be followed.
class SaveLock {
public:
    explicit SaveLock(const std::filesystem::path& path);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Whether the file is ours alone until the lock goes: leftovers of an
    // earlier save can then be told from those of a save still running.
    bool Held() const { return descriptor_ >= 0; }
    // The locked file, open for writing, and its path; while Held().
    int Descriptor() const { return descriptor_; }
    const std::filesystem::path& Target() const { return target_; }

private:
    int descriptor_ = -1;
    std::filesystem::path target_;
};

// Another program saves the file and did not end within the wait.
class SaveBusyError : public std::system_error {
public:
    explicit SaveBusyError(const std::filesystem::path& path)
        : std::system_error(EBUSY, std::generic_category(), "another program is saving " + path.string()) {}
};

}  // namespace tessarine
