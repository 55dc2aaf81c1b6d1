/*
 * Builds and reads back the names of the files a save leaves beside a settings file: copies of old
 * bytes ending in ".old" (with ".part" added while written) and new files ending in ".tmp", each
 * marked with "tessarine-" and hexadecimal fields. CopyName and ParseCopyName mirror each other,
 * so a copy's name alone gives back the record of the file and the new bytes it belongs to.
 */
#include "platform/ini/leftover_names.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

namespace tessarine {

namespace {

constexpr std::size_t LongestName = 255;
constexpr std::string_view Mark = "tessarine-";
constexpr std::string_view CopyEnd = ".old";
constexpr std::string_view PartialEnd = ".part";
constexpr std::string_view NewFileEnd = ".tmp";

std::string WithFileName(const std::filesystem::path& file, bool hidden, const std::string& rest) {
    std::string name = (hidden ? "." : "") + file.filename().string() + "." + rest;
    // Room for ".part" is kept so that a copy's partial name also stays within 255 bytes; when it
    // would not, the file's own name is dropped.
    if (name.size() + PartialEnd.size() <= LongestName) return name;
    return (hidden ? "." : "") + rest;
}

bool IsHex(std::string_view text) {
    // Only lowercase digits, as the names are printed, and at most 16 of them so the value fits 64
    // bits; "1f" reads as 1 × 16 + 15 = 31.
    return !text.empty() && text.size() <= 16 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::uint64_t Hex(std::string_view text) {
    std::uint64_t value = 0;
    for (const char c : text) value = value * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    return value;
}

}  // namespace

std::uint64_t BytesChecksum(std::string_view bytes) {
    // FNV-1a
    std::uint64_t sum = 14695981039346656037ULL;
    for (const char c : bytes) {
        sum ^= static_cast<unsigned char>(c);
        sum *= 1099511628211ULL;
    }
    return sum;
}

std::string CopyName(const std::filesystem::path& file, bool beside, const CopyRecord& record, unsigned random) {
    char rest[128];
    // Four fields of at most 16 hex digits and one of 8, with the mark, dashes and end, take 90
    // bytes at most, within the buffer.
    std::snprintf(rest, sizeof rest, "tessarine-%" PRIx64 "-%" PRIx64 "-%" PRIx64 "-%016" PRIx64 "-%08x.old",
                  static_cast<std::uint64_t>(record.device), static_cast<std::uint64_t>(record.inode), record.newSize,
                  record.newChecksum, random);
    return WithFileName(file, beside, rest);
}

std::string PartialCopyName(const std::string& copyName) { return copyName + std::string(PartialEnd); }

std::optional<ParsedCopyName> ParseCopyName(std::string_view name) {
    ParsedCopyName parsed;
    if (name.ends_with(PartialEnd)) {
        parsed.partial = true;
        name.remove_suffix(PartialEnd.size());
    }
    if (!name.ends_with(CopyEnd)) return std::nullopt;
    name.remove_suffix(CopyEnd.size());
    // The last mark is taken, so a file name that itself holds the mark or dashes does not shift
    // the fields.
    const std::size_t mark = name.rfind(Mark);
    if (mark == std::string_view::npos) return std::nullopt;
    name.remove_prefix(mark + Mark.size());
    std::vector<std::string_view> fields;
    for (std::size_t dash; (dash = name.find('-')) != std::string_view::npos; name.remove_prefix(dash + 1)) {
        fields.push_back(name.substr(0, dash));
    }
    fields.push_back(name);
    // Exactly five fields are required; the fifth is the random part, which the record does not
    // keep.
    if (fields.size() != 5) return std::nullopt;
    for (const std::string_view field : fields) {
        if (!IsHex(field)) return std::nullopt;
    }
    parsed.record = {static_cast<dev_t>(Hex(fields[0])), static_cast<ino_t>(Hex(fields[1])), Hex(fields[2]),
                     Hex(fields[3])};
    return parsed;
}

std::string NewFileName(const std::filesystem::path& target, unsigned random) {
    char rest[32];
    std::snprintf(rest, sizeof rest, "tessarine-%08x.tmp", random);
    return WithFileName(target, true, rest);
}

bool IsNewFileNameOf(std::string_view name, const std::filesystem::path& target) {
    const std::string prefix = "." + target.filename().string() + "." + std::string(Mark);
    if (!name.starts_with(prefix) || !name.ends_with(NewFileEnd)) return false;
    name.remove_prefix(prefix.size());
    name.remove_suffix(NewFileEnd.size());
    // Only the eight digits that NewFileName prints are accepted.
    return name.size() == 8 && IsHex(name);
}

}  // namespace tessarine
