#pragma once

#include "base/app_error.h"

#include <filesystem>
#include <string>

namespace tessarine {

// A write to an INI file that the file system refused (or that would have
// destroyed what the file holds); the message names the file.
class IniWriteError : public AppError {
public:
    explicit IniWriteError(const std::filesystem::path& path) : AppError("Unable to write to " + path.string()) {}
    // A failed save that could not give the file its old bytes back says
    // where they are kept.
    IniWriteError(const std::filesystem::path& path, const std::filesystem::path& oldBytes)
        : AppError("Unable to write to " + path.string() + "; its old content is kept in " + oldBytes.string()) {}
};

// Another program was saving the file, and did not end within the short wait
// (see LongestWaitForAnotherSave): nothing was written or applied, and the
// user may save or open again. The message of a save begins as any refused
// write's.
class FileBeingSavedError : public AppError {
public:
    FileBeingSavedError(const std::filesystem::path& path, bool saving)
        : AppError(saving ? "Unable to write to " + path.string() +
                                ": another program is saving this file right now. Nothing was changed; save again "
                                "once it is done."
                          : "Unable to read " + path.string() +
                                ": another program is saving this file right now. Nothing was applied; open it "
                                "again once it is done.") {}
};

// A path that cannot be a settings file (a folder, a device, a file too large):
// refused before anything is taken from it.
class NotSettingsFileError : public AppError {
public:
    using AppError::AppError;
};

}  // namespace tessarine
