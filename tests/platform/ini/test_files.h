/*
 * Helpers for the ini tests: a fresh folder under the system temporary directory that goes away
 * with the object, byte-exact writing and reading of whole files, and a guard that sets the
 * default QLocale for one scope and restores the previous one on exit.
 */
#pragma once

#include <QLocale>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace tessarine::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        // The name ends in a random number so tests running side by side get different folders;
        // create_directories also makes any missing parents.
        path_ = std::filesystem::temp_directory_path() / ("tessarine-ini-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted because each copy would remove the same folder on destruction.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    // Binary mode keeps "\r\n" exactly as given; trunc replaces any earlier contents.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file; a file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets the default locale (and so the decimal separator) for one test.
class ScopedLocale {
public:
    // previous_ is taken before setDefault, since QLocale() yields the current default.
    explicit ScopedLocale(const QLocale& locale) : previous_(QLocale()) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(previous_); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale previous_;
};

inline QLocale PointLocale() { return QLocale(QLocale::English, QLocale::UnitedStates); }
inline QLocale CommaLocale() { return QLocale(QLocale::Russian, QLocale::Russia); }

}  // namespace tessarine::testing
