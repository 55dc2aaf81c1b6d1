#pragma once

#include <filesystem>

namespace tessarine {

// Undoes or finishes a save of the file that was cut off (a kill, a power
// cut), from what it left: a copy of the old bytes (see OldBytesCopy) puts
// them back when the file holds neither them nor the new bytes whole, and
// goes; a partial copy, or a new file that never took the file's place, goes.
// Only what is provably ours goes: our own user's regular files named by a
// save of this very file (see leftover_names.h). `descriptor` is the file,
// open for writing under a write lock we hold, so no save of it is running.
// Says on standard error what it found and did, one line for each leftover.
// Never raises: what it cannot do stays as it was.
void RecoverCutSave(const std::filesystem::path& file, int descriptor);

}  // namespace tessarine
