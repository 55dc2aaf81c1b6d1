// libFuzzer target for the save into an existing file: whatever bytes the file
// holds, a save of the design values keeps every byte outside the sections
// COMMON, CMU and LAMP in order, and reading the result gives back every
// saved value.

#include "platform/ini/cp1251.h"
#include "platform/ini/ini_file.h"
#include "require.h"
#include "settings/sample_settings.h"
#include "settings/setting_keys.h"
#include "settings/settings_save.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tessarine;

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool IsOwnSection(std::string_view name) {
    const QString folded = QString::fromStdString(Cp1251ToUtf8(name)).toCaseFolded();
    for (const std::string_view own : {SectionCommon, SectionCmu, SectionLamp}) {
        if (folded == QString::fromUtf8(own.data(), static_cast<qsizetype>(own.size())).toCaseFolded()) return true;
    }
    return false;
}

// The bytes a save must keep: everything but the lines of the three sections
// (a header and the lines up to the next header), lines ending at CR LF, LF or CR.
std::string KeptBytes(std::string_view bytes) {
    std::string kept;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        kept += bytes.substr(0, 3);
        bytes.remove_prefix(3);
    }
    bool own = false;
    while (!bytes.empty()) {
        std::size_t length = bytes.find_first_of("\r\n");
        if (length == std::string_view::npos) length = bytes.size();
        std::size_t withEnd = length;
        if (withEnd < bytes.size()) withEnd += bytes.substr(withEnd).starts_with("\r\n") ? 2 : 1;
        const std::string_view line = TrimBlanks(bytes.substr(0, length));
        if (line.starts_with('[') && line.find(']') != std::string_view::npos) {
            own = IsOwnSection(TrimBlanks(line.substr(1, line.find(']') - 1)));
        }
        if (!own) kept += bytes.substr(0, withEnd);
        bytes.remove_prefix(withEnd);
    }
    return kept;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good(), "the test file is written");
}

struct Files {
    std::filesystem::path folder;
    std::filesystem::path existing;
    std::filesystem::path saved;
    std::string designText;                 // the design values saved into no file
    std::vector<std::string> designValues;  // as read from that text
};

// Saves the design values into a file of those bytes; the result stays in memory.
std::string SaveInto(const Files& files, std::string_view bytes) {
    WriteBytes(files.existing, bytes);
    std::string result;
    IniFile file(files.existing, [&](const std::filesystem::path&, std::string_view text) { result = text; });
    SaveSettings(file, testing::SampleState(), testing::SampleWindow());
    file.Release();
    return result;
}

const Files& TheFiles() {
    static const Files files = [] {
        Files f;
        char name[] = "/tmp/tessarine-save-fuzz-XXXXXX";
        Require(::mkdtemp(name) != nullptr, "a private folder is made");
        f.folder = name;
        f.existing = f.folder / "existing.ini";
        f.saved = f.folder / "saved.ini";
        f.designText = SaveInto(f, "");
        Require(f.designText == Utf8ToCp1251(testing::SampleText), "the design values are saved as expected");
        WriteBytes(f.saved, f.designText);
        IniFile designFile(f.saved);
        f.designValues = testing::ValuesAsRead(designFile);
        std::atexit([] { std::filesystem::remove_all(TheFiles().folder); });
        return f;
    }();
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return -1;
    const Files& files = TheFiles();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string saved = SaveInto(files, bytes);

    const std::string kept = KeptBytes(bytes);
    Require(saved.compare(0, kept.size(), kept) == 0, "every byte outside the three sections is kept in order");
    std::string_view added = std::string_view(saved).substr(kept.size());
    for (int i = 0; i < 2 && added.starts_with("\r\n"); ++i) added.remove_prefix(2);
    Require(added == files.designText, "the three sections follow, written as into no file");

    WriteBytes(files.saved, saved);
    IniFile savedFile(files.saved);
    Require(testing::ValuesAsRead(savedFile) == files.designValues, "reading the saved file gives every saved value");
    return 0;
}
