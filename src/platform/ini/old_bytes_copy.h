#pragma once

#include "platform/ini/leftover_names.h"

#include <filesystem>
#include <string_view>

namespace tessarine {

// A complete copy of a file's old bytes, flushed to the disk before the file
// is changed in place, so that no stop and no failure part way loses them. It
// is made in the first of CopyFolders that takes it; only its owner may read
// it. It takes its name (CopyName, which records the file and the new bytes)
// only once it is whole and flushed, so that a save cut off later can be
// undone or found finished (see RecoverCutSave). Removed when it goes, unless
// kept.
class OldBytesCopy {
public:
    // Raises std::system_error when no place takes the copy.
    OldBytesCopy(const std::filesystem::path& file, std::string_view bytes, const CopyRecord& record);
    ~OldBytesCopy();
    OldBytesCopy(const OldBytesCopy&) = delete;
    OldBytesCopy& operator=(const OldBytesCopy&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // The copy stays: the file could not be given its old bytes back.
    void Keep() { kept_ = true; }

private:
    std::filesystem::path path_;
    bool kept_ = false;
};

}  // namespace tessarine
