#pragma once

namespace tessarine {

// The points of a save between which the program may stop (a kill, a power
// cut) or a step may fail; the file on disk is sound at each of them.
enum class SaveStep {
    NewFileWritten,       // the new file holds the bytes, nobody else may read it
    NewFileNamed,         // the new file is complete and named, the old one untouched
    NewFileInPlace,       // renamed over the old file
    OldBytesCopyWritten,  // a copy of the old bytes is on the disk, not yet named
    OldBytesCopied,       // the copy of the old bytes is named
    NewBytesWritten,      // the new bytes are over the old ones, the length not yet cut
    NewBytesSynced,       // the file holds the new bytes on the disk; the copy is still there
    RestoringOldBytes,    // a failed in-place write starts putting the old bytes back
};

// Tests set a hook that is called at each step, to end the process there or to
// make the step fail by throwing std::system_error; none is set otherwise.
using SaveStepHook = void (*)(SaveStep);
void SetSaveStepHook(SaveStepHook hook);

void ReachSaveStep(SaveStep step);

}  // namespace tessarine
