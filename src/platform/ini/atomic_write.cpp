#include "platform/ini/atomic_write.h"

#include "platform/ini/default_acl.h"
#include "platform/ini/descriptor_io.h"
#include "platform/ini/extended_attributes.h"
#include "platform/ini/file_flags.h"
#include "platform/ini/folder_flags.h"
#include "platform/ini/in_place_write.h"
#include "platform/ini/link_target.h"
#include "platform/ini/new_file.h"
#include "platform/ini/save_steps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <optional>
#include <string>

namespace tessarine {

namespace {

// A file size limit makes a write fail instead of ending the program, which
// would cut the file short with no chance to put the old bytes back. A
// handler the program set itself stays.
void IgnoreFileSizeSignal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGXFSZ, SIG_IGN);
}

// The mode a file created with 0666 gets: the umask, read without changing it
// where /proc tells it, since other threads may create files meanwhile.
mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Umask:")) return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the new file what the old one has: owner, group, extended attributes
// (the ACL among them), inode flags and mode. False when it cannot take one.
bool TakeWhatTheOldHas(int descriptor, const std::filesystem::path& target, const struct stat& old) {
    // Tried for every user: root may give the file to anyone, a member of the
    // old group may give it that group, and for the file's own owner with its
    // own group this changes nothing.
    if (::fchown(descriptor, old.st_uid, old.st_gid) != 0) return false;
    if (!CopyExtendedAttributes(target, descriptor) || !CopyFileFlags(target, descriptor)) return false;
    // After the owner, the bytes and the ACL, which may all change the bits;
    // with an ACL the group's bits are its mask, which this sets back too.
    if (::fchmod(descriptor, old.st_mode & 07777) != 0) ThrowErrno("chmod");
    return true;
}

bool SameTimes(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Puts the bytes in place by renaming a new file over the target. False,
// with everything as it was, when the new file cannot stand for the old one
// (owner, group, an attribute or a flag it cannot take) or the old one cannot
// be replaced by a rename.
bool ReplaceByRename(const std::filesystem::path& target, std::string_view bytes,
                     const std::optional<struct stat>& old) {
    NewFile file(target, old ? 0600 : 0666);
    WriteAll(file.Descriptor(), bytes);
    ReachSaveStep(SaveStep::NewFileWritten);
    if (old) {
        if (!TakeWhatTheOldHas(file.Descriptor(), target, *old)) return false;
    } else if (file.Named() && !GiveFolderDefaultAcl(target.parent_path(), file.Descriptor())) {
        // What an unnamed one was made with.
        if (::fchmod(file.Descriptor(), NewFileMode()) != 0) ThrowErrno("chmod");
    }
    if (::fsync(file.Descriptor()) != 0) ThrowErrno("fsync");
    // The owner may have changed the mode or the ACL since we looked (its
    // change time tells): the new file takes them as they are now.
    if (struct stat now{}; old && ::stat(target.c_str(), &now) == 0 && now.st_ino == old->st_ino &&
                           !SameTimes(now.st_ctim, old->st_ctim)) {
        if (!TakeWhatTheOldHas(file.Descriptor(), target, now)) return false;
        if (::fsync(file.Descriptor()) != 0) ThrowErrno("fsync");
    }
    if (!file.Replace(target, old.has_value())) {
        if (!old) ThrowErrno("create " + target.string());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

}  // namespace

// Two ways to put the new bytes in place. Renaming a complete new file over
// the old one keeps the old file whole until the new one is complete, even if
// the program or the machine stops half way, so it is the way taken whenever
// the new file can stand for the old one. But the new file is another file:
// it only stands for the old one when it takes the old owner, group, mode and
// extended attributes, when no other name points to the old file, and when
// the old name can be replaced; and it can only be made in a folder we may
// add files to and remove them from. Otherwise the bytes go through the old
// file itself, which keeps what it is, with a copy of its old bytes on the
// disk until the new ones are.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    IgnoreFileSizeSignal();
    const std::filesystem::path target = FinalLinkTarget(std::filesystem::absolute(path));
    std::optional<struct stat> old;
    if (struct stat status{}; ::stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode)) old = status;

    const bool hasOtherNames = old && old->st_nlink > 1;
    const bool folderIsClosed =
        old && (::access(target.parent_path().c_str(), W_OK) != 0 || FolderKeepsEveryName(target.parent_path()));
    if (hasOtherNames || folderIsClosed || !ReplaceByRename(target, bytes, old)) WriteFileInPlace(target, bytes);
}

}  // namespace tessarine
