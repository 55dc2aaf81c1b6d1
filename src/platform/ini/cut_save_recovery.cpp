/*
 * Searches every folder where a save of the file may have left something, reading directory
 * entries straight from the kernel. It keeps only names that look like ours and that are regular
 * files of the effective user. A copy must match the file's device and inode and be no older than
 * the file's birth; a whole copy is then compared with the file and either dropped or written
 * back, and a partial one is dropped. In the file's own folder, a new file that never took its
 * place goes too.
 */
#include "platform/ini/cut_save_recovery.h"

#include "platform/ini/copy_folders.h"
#include "platform/ini/descriptor_io.h"
#include "platform/ini/leftover_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace tessarine {

namespace {

void Say(const std::filesystem::path& file, const std::string& what) {
    std::fprintf(stderr, "tessarine: %s: %s\n", file.c_str(), what.c_str());
}

bool OursAlone(const struct stat& status) { return S_ISREG(status.st_mode) && status.st_uid == ::geteuid(); }

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // A name that has become a symbolic link since it was checked fails to open rather than being
    // followed.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (file.Get() < 0) return std::nullopt;
    try {
        return ReadAll(file.Get());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> ReadFrom(int descriptor) {
    // The caller's position may be anywhere; the size and checksum comparison needs the whole file
    // from its start.
    if (::lseek(descriptor, 0, SEEK_SET) != 0) return std::nullopt;
    try {
        return ReadAll(descriptor);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void PutBack(int descriptor, const std::string& bytes) {
    std::size_t written = 0;
    WriteAllAt(descriptor, bytes, 0, written);
    // Cutting after the write means that when the old bytes are shorter, none of the torn content
    // stays past their end.
    if (::ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0) ThrowErrno("truncate");
    if (::fsync(descriptor) != 0) ThrowErrno("fsync");
}

void Remove(const std::filesystem::path& file, const std::filesystem::path& leftover, const std::string& found) {
    if (::unlink(leftover.c_str()) == 0) {
        Say(file, found + "; removed " + leftover.string());
    } else {
        Say(file, found + "; could not remove " + leftover.string());
    }
}

// A whole copy of the old bytes of the file open at `descriptor`.
void RecoverFromCopy(const std::filesystem::path& file, int descriptor, const CopyRecord& record,
                     const std::filesystem::path& copy) {
    const std::optional<std::string> now = ReadFrom(descriptor);
    if (!now) return;
    // Size and checksum matching those recorded in the copy's name mean the new bytes were already
    // whole, so only the copy goes.
    if (now->size() == record.newSize && BytesChecksum(*now) == record.newChecksum) {
        Remove(file, copy, "a save cut off after it wrote the new settings whole");
        return;
    }
    const std::optional<std::string> old = ReadFile(copy);
    if (!old) return;
    // Equal bytes mean nothing had changed yet, so nothing is written back.
    if (*now == *old) {
        Remove(file, copy, "a save cut off before it changed the file");
        return;
    }
    try {
        PutBack(descriptor, *old);
    } catch (const std::exception& e) {
        // The copy stays, since it is then the only whole record of the old settings.
        Say(file, "a save cut off part way left it torn, and its old settings could not be put back (" +
                      std::string(e.what()) + "); they are kept in " + copy.string());
        return;
    }
    Remove(file, copy, "a save cut off part way left it torn; its old settings were put back from the copy");
}

// When the file was made, where the file system tells it: a copy older than
// that belongs to an earlier file that had the same inode.
std::optional<statx_timestamp> Birth(int descriptor) {
    struct statx status {};
    // AT_EMPTY_PATH with "" asks about the descriptor itself. Without a birth time in stx_mask, no
    // copy is skipped for its age.
    if (::statx(descriptor, "", AT_EMPTY_PATH, STATX_BTIME, &status) != 0 || (status.stx_mask & STATX_BTIME) == 0) {
        return std::nullopt;
    }
    return status.stx_btime;
}

bool Before(const struct timespec& time, const statx_timestamp& birth) {
    // Seconds decide first, then nanoseconds: 5 s 900 ns is before 6 s 0 ns, and 6 s 100 ns is
    // before 6 s 200 ns.
    return time.tv_sec < birth.tv_sec || (time.tv_sec == birth.tv_sec && time.tv_nsec < birth.tv_nsec);
}

// Asked of every name in the folders, before anything is looked up.
bool MayBeLeftover(std::string_view name) {
    return (name.ends_with(".old") || name.ends_with(".part") || name.ends_with(".tmp")) &&
           name.find("tessarine-") != std::string_view::npos;
}

// The names in the folder that may be leftovers; none where it cannot be read.
std::vector<std::string> LeftoverNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    const FileDescriptor entries(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (entries.Get() < 0) return names;
    // Records vary in length, each giving its own in d_reclen; the outer loop ends when getdents64
    // returns 0 at the end or -1 on failure.
    alignas(dirent64) char buffer[32768];
    for (ssize_t size; (size = ::getdents64(entries.Get(), buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < size;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            if (MayBeLeftover(entry->d_name)) names.emplace_back(entry->d_name);
            at += entry->d_reclen;
        }
    }
    return names;
}

void RecoverIn(const std::filesystem::path& folder, bool beside, const std::filesystem::path& file, int descriptor,
               const struct stat& fileStatus) {
    for (const std::string& name : LeftoverNames(folder)) {
        const std::filesystem::path leftover = folder / name;
        struct stat status {};
        // lstat judges a symbolic link as itself, so it fails the regular-file test.
        if (::lstat(leftover.c_str(), &status) != 0 || !OursAlone(status)) continue;
        if (const auto copy = ParseCopyName(name)) {
            // Only a copy taken from this very inode is touched; another file's copy is left
            // alone, even under the same path.
            if (copy->record.device != fileStatus.st_dev || copy->record.inode != fileStatus.st_ino) continue;
            if (const auto birth = Birth(descriptor); birth && Before(status.st_mtim, *birth)) continue;
            if (copy->partial) {
                // Named so only until whole: the file was not touched yet.
                Remove(file, leftover, "a save cut off while it copied the old settings");
            } else {
                RecoverFromCopy(file, descriptor, copy->record, leftover);
            }
        } else if (beside && IsNewFileNameOf(name, file) && status.st_nlink == 1 &&
                   status.st_ino != fileStatus.st_ino) {
            // The file was never touched: its old bytes are whole.
            Remove(file, leftover, "a save cut off before its new file took the file's place");
        }
    }
}

}  // namespace

void RecoverCutSave(const std::filesystem::path& file, int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return;
    const std::vector<std::filesystem::path> folders = FoldersOfLeftovers(file);
    // Index 0 is the file's own folder, the only one where a new file waiting to replace it can
    // lie.
    for (std::size_t i = 0; i < folders.size(); ++i) RecoverIn(folders[i], i == 0, file, descriptor, status);
}

}  // namespace tessarine
