#pragma once

#include <chrono>

namespace tessarine {

// How long a save or an open waits for another program's save of the same
// file before it gives up: short enough that the window it runs in still
// answers a click, long enough for an ordinary save to end.
constexpr auto LongestWaitForAnotherSave = std::chrono::milliseconds(50);

// A write lock on a whole file, kept by the open file description, so that
// only a descriptor open for writing can take it: a user who may only read
// the file can neither take it nor keep a save waiting.
enum class WriteLock {
    Taken,
    HeldByWriter,  // another save holds the file
    NotTaken,      // read locks of readers stand in the way, or no locks here
};

WriteLock TryWriteLock(int descriptor);

// Whether another descriptor, of any process, holds the write lock; any
// descriptor of the file may ask, one open for reading only too.
bool WriterHolds(int descriptor);

}  // namespace tessarine
