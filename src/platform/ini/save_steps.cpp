/*
 * Keeps one process-wide hook, swapped atomically, and calls it at each save step while one is
 * set.
 */
#include "platform/ini/save_steps.h"

#include <atomic>

namespace tessarine {

namespace {

std::atomic<SaveStepHook> hook{nullptr};

}  // namespace

void SetSaveStepHook(SaveStepHook newHook) { hook.store(newHook); }

void ReachSaveStep(SaveStep step) {
    if (const SaveStepHook current = hook.load(std::memory_order_relaxed)) current(step);
}

}  // namespace tessarine
