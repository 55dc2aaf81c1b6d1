#pragma once

#include "platform/ini/ini_text.h"
#include "platform/ini/save_lock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessarine {

// An INI file as the Windows profile functions present it: values under
// sections and keys, read with defaults, written and erased.
//
// The file is read once, at the first operation, and every erase and write
// changes that text in memory; Release writes the whole new text at once
// (see WriteFileAtomically), so a save that fails anywhere leaves the old file
// as it was, or, where even putting its old bytes back failed, keeps them in a
// copy that the error names. Without Release nothing is written. The read
// takes one save's bytes whole (see ReadOneSave), after undoing or finishing a
// save of the file that a stop cut off (see RecoverCutSave). From the first
// erase or write on, the file is locked against saves by other IniFiles (see
// SaveLock), and read again under the lock, until the IniFile goes.
//
// Reading never fails, except for a path that cannot be a settings file (a
// folder, a device, a file over MaxFileSize), which raises NotSettingsFileError
// before anything is taken from it, a float too large for 64 bits, which
// raises FloatOverflowError, and another program's save of the file that does
// not end within LongestWaitForAnotherSave, which raises FileBeingSavedError
// (as does the first erase or write then). A write the file system refuses raises
// IniWriteError ("Unable to write to <path>", naming where the old bytes are
// kept when a failure could not put them back): at the first erase or write when
// the folder or the file cannot be written (a file whose permission bits allow
// no writing counts as read-only for every user; a symbolic link is judged by
// the file at its end, and a loop of links is refused), otherwise at Release,
// which also refuses a text over MaxFileSize before writing anything.
class IniFile {
public:
    // Files larger than this hold no settings.
    static constexpr std::uintmax_t MaxFileSize = 1024 * 1024;

    // Puts the whole text into the file at the path; raises on refusal.
    using Writer = std::function<void(const std::filesystem::path&, std::string_view bytes)>;

    // Binds to the path: nothing is read, created or checked. Floats use the
    // decimal separator of the default QLocale at this moment.
    explicit IniFile(std::filesystem::path path);
    IniFile(std::filesystem::path path, Writer writer);

    const std::filesystem::path& Path() const { return path_; }

    void EraseSection(std::string_view section);

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void WriteFloat(std::string_view section, std::string_view key, double value);

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue);
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue);
    // Read as an integer with the default 1 or 0; true when not 0.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue);
    double ReadFloat(std::string_view section, std::string_view key, double defaultValue);

    // After it the file holds every erase and write made so far.
    void Release();

private:
    enum class Purpose { Read, Write };
    IniText& Text(Purpose purpose);

    std::filesystem::path path_;
    Writer writer_;
    std::string decimalSeparator_;
    std::optional<IniText> text_;
    bool readWhole_ = false;     // the text is the whole file (or there is none)
    bool writeChecked_ = false;  // the folder and the file were found writable, and locked
    std::optional<SaveLock> lock_;
    bool changed_ = false;
};

}  // namespace tessarine
