#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessarine {

// The names a save gives the files it makes beside others, so that a later
// save or open of the same file can tell its leftovers from anything else.

// A checksum of the bytes, to tell whether a file holds them whole.
std::uint64_t BytesChecksum(std::string_view bytes);

// What a copy of a file's old bytes records in its name: the file it belongs
// to, which keeps its device and inode while it is changed in place, and the
// size and checksum of the new bytes that go into it.
struct CopyRecord {
    dev_t device = 0;
    ino_t inode = 0;
    std::uint64_t newSize = 0;
    std::uint64_t newChecksum = 0;

    bool operator==(const CopyRecord&) const = default;
};

// ".<name>.tessarine-<record>-<random>.old" beside the file, "<name>.…"
// elsewhere; without the file's name where it would make the name too long.
std::string CopyName(const std::filesystem::path& file, bool beside, const CopyRecord& record, unsigned random);

// What a copy is called while it is written, until it is whole and flushed.
std::string PartialCopyName(const std::string& copyName);

struct ParsedCopyName {
    CopyRecord record;
    bool partial = false;
};
std::optional<ParsedCopyName> ParseCopyName(std::string_view name);

// ".<name>.tessarine-XXXXXXXX.tmp": the new file of a rename, named beside the
// file before it takes its place. Without the file's name where that would be
// too long, and then not told apart from another file's.
std::string NewFileName(const std::filesystem::path& target, unsigned random);
bool IsNewFileNameOf(std::string_view name, const std::filesystem::path& target);

}  // namespace tessarine
