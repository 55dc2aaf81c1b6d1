#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessarine {

// The bytes of the file as one save left them, never a mix of two: where we
// may write the file, read under its write lock (see TryWriteLock), after
// undoing or finishing a save that was cut off (see RecoverCutSave);
// otherwise read while no writer holds the lock, again when the file changed
// under the read. Nullopt when the file cannot be opened for reading. Raises
// SaveBusyError when another save holds the file past
// LongestWaitForAnotherSave, std::system_error when a read fails.
std::optional<std::string> ReadOneSave(const std::filesystem::path& file);

}  // namespace tessarine
