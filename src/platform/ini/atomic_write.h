#pragma once

#include <filesystem>
#include <string_view>

namespace tessarine {

// Replaces the file's whole content and leaves the file what it was: its
// owner, group and mode, its ACL, extended attributes and inode flags, its
// other names (hard links), and a symbolic link as a link, followed to its
// end, where a missing file is created.
//
// Where the result can keep all of that and the folder takes a new file, the
// bytes go to a new file in the same folder, which is flushed to the disk and
// renamed over the old one, so the old file stays whole until the new one is
// complete. Otherwise they are written through the old file itself (see
// WriteFileInPlace). A stop part way (a kill, a power cut) may leave files of
// ours beside it, or a copy of the old bytes elsewhere; the next open or save
// of the file undoes or finishes the save and removes them (see
// RecoverCutSave).
// Raises std::system_error when the file system refuses (a loop of links
// included); the old file then holds its old bytes and nothing of ours is left
// behind, except a copy of the old bytes that a failed in-place write could
// not put back (OldBytesKeptError names it).
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tessarine
