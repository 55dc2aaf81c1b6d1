#include "platform/ini/ini_file.h"

#include "platform/ini/atomic_write.h"
#include "platform/ini/cut_save_recovery.h"
#include "platform/ini/descriptor_io.h"
#include "platform/ini/in_place_write.h"
#include "platform/ini/ini_errors.h"
#include "platform/ini/link_target.h"
#include "platform/ini/one_save_read.h"
#include "platform/ini/value_text.h"

#include <QLocale>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <system_error>
#include <utility>

namespace tessarine {

namespace {

struct FileBytes {
    std::string bytes;
    bool whole = false;  // false when an existing file could not be read
};

// The file's bytes, as one save left them (see ReadOneSave), or read from
// `locked`, the file open under our own save lock; a missing file is empty.
// Raises NotSettingsFileError for what cannot be a settings file.
FileBytes ReadFileBytes(const std::filesystem::path& path, int locked) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return {{}, errno == ENOENT};
    }
    if (S_ISDIR(status.st_mode)) {
        throw NotSettingsFileError(path.string() + " is a folder, not a settings file.");
    }
    const std::string tooLarge = path.string() + " is not a settings file: it is larger than 1 MiB.";
    if (!S_ISREG(status.st_mode)) {
        throw NotSettingsFileError(path.string() + " is not a settings file.");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > IniFile::MaxFileSize) {
        throw NotSettingsFileError(tooLarge);
    }
    std::optional<std::string> bytes;
    try {
        // Under our own lock no other save runs, and a lock taken here again
        // would wait on ourselves.
        if (locked >= 0) {
            if (::lseek(locked, 0, SEEK_SET) != 0) ThrowErrno("seek");
            bytes = ReadAll(locked);
        } else {
            bytes = ReadOneSave(FinalLinkTarget(path));
        }
    } catch (const SaveBusyError&) {
        throw;
    } catch (const std::system_error&) {
        return {};
    }
    if (!bytes) return {};
    if (bytes->size() > IniFile::MaxFileSize) throw NotSettingsFileError(tooLarge);
    return {std::move(*bytes), true};
}

// Refuses early what the file system would refuse at the end: a path that is
// not a plain file, a missing folder, a file without write access, a new file
// in a folder without write access, a loop of symbolic links. An existing
// file needs no write access to its folder: it can be written in place. A
// link is judged by the file at its end, which may not exist yet. A file
// whose permission bits allow nobody to write is read-only for root as well,
// although root's access check would pass it.
void CheckWritable(const std::filesystem::path& path) {
    std::filesystem::path target;
    try {
        target = FinalLinkTarget(path);
    } catch (const std::system_error&) {
        throw IniWriteError(path);
    }
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) {
            throw IniWriteError(path);
        }
        return;
    }
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode) ||
        ::access(folder.c_str(), W_OK) != 0) {
        throw IniWriteError(path);
    }
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : IniFile(std::move(path), WriteFileAtomically) {}

IniFile::IniFile(std::filesystem::path path, Writer writer)
    : path_(std::move(path)), writer_(std::move(writer)), decimalSeparator_(QLocale().decimalPoint().toStdString()) {}

IniText& IniFile::Text(Purpose purpose) {
    if (purpose == Purpose::Write && !writeChecked_) {
        CheckWritable(path_);
        try {
            lock_.emplace(path_);
        } catch (const SaveBusyError&) {
            throw FileBeingSavedError(path_, true);
        } catch (const std::system_error&) {
            throw IniWriteError(path_);
        }
        if (lock_->Held()) RecoverCutSave(lock_->Target(), lock_->Descriptor());
        // What was read before the lock may since have been saved over.
        text_.reset();
        writeChecked_ = true;
    }
    if (!text_) {
        FileBytes file;
        try {
            file = ReadFileBytes(path_, lock_ && lock_->Held() ? lock_->Descriptor() : -1);
        } catch (const SaveBusyError&) {
            throw FileBeingSavedError(path_, purpose == Purpose::Write);
        }
        text_ = IniText::Parse(file.bytes);
        readWhole_ = file.whole;
    }
    if (purpose == Purpose::Write && !readWhole_) {
        // Writing what we could not read would lose the rest of the file.
        throw IniWriteError(path_);
    }
    return *text_;
}

void IniFile::EraseSection(std::string_view section) {
    if (Text(Purpose::Write).EraseSection(section)) {
        changed_ = true;
    }
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    Text(Purpose::Write).SetValue(section, key, value);
    changed_ = true;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, IntegerText(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, BooleanText(value));
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    WriteString(section, key, FloatText(value, decimalSeparator_));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> value = Text(Purpose::Read).Value(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) {
    const std::optional<std::string> value = Text(Purpose::Read).Value(section, key);
    if (!value) return defaultValue;
    return ParseIntegerText(*value).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double defaultValue) {
    const std::optional<std::string> value = Text(Purpose::Read).Value(section, key);
    if (!value) return defaultValue;
    return ParseFloatText(*value, decimalSeparator_).value_or(defaultValue);
}

void IniFile::Release() {
    if (!changed_) return;
    const std::string bytes = text_->Serialize();
    // What the open would refuse is not written in the first place.
    if (bytes.size() > MaxFileSize) throw IniWriteError(path_);
    try {
        writer_(path_, bytes);
    } catch (const OldBytesKeptError& error) {
        throw IniWriteError(path_, error.Copy());
    } catch (const std::exception&) {
        throw IniWriteError(path_);
    }
    changed_ = false;
}

}  // namespace tessarine
