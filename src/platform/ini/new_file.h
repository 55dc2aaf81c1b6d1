#pragma once

#include <sys/types.h>

#include <filesystem>

namespace tessarine {

// The file that is to take the target's place, made in the target's folder.
// Until then nobody else can read it: it has no name where the file system
// allows (O_TMPFILE), and is otherwise a uniquely named file only its owner
// may open. Either is named beside the target (NewFileName) before it takes
// the target's place by a rename, so a stop while it is written as a named
// file, or between that naming and the rename, leaves it there, for the next
// open or save of the target to remove (see RecoverCutSave). It is closed, and
// removed unless it took the target's place, when it goes.
class NewFile {
public:
    // `mode` is for a file without a name, which can be open to others only
    // through our own process; a named one is made owner-only and given its
    // mode later. Raises std::system_error when the folder refuses.
    NewFile(const std::filesystem::path& target, mode_t mode);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int Descriptor() const { return descriptor_; }
    bool Named() const { return !path_.empty(); }

    // Closes the complete, flushed file and renames it over the target, or
    // gives it the target's name where there was no file. False when the
    // target cannot be replaced that way (a mount point, another file system,
    // a name that may not be removed), with nothing left behind; any other
    // refusal raises std::system_error.
    bool Replace(const std::filesystem::path& target, bool targetExists);

private:
    void Close();

    std::filesystem::path path_;  // empty while the file has no name
    int descriptor_ = -1;
    bool replaced_ = false;
};

}  // namespace tessarine
