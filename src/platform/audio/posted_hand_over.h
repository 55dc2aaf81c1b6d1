#pragma once

// Qt guards its queue of posted events with a lock the thread sanitizer
// cannot see, so it takes an event made on one thread and read on the
// thread that receives it for a race. These tell it of the hand-over: the
// poster calls HandingOver(event) before posting, the receiver
// HandedOver(event) before it reads the event. Elsewhere they are nothing.

#if defined(__SANITIZE_THREAD__)
#define TESSARINE_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TESSARINE_THREAD_SANITIZER 1
#endif
#endif

#ifdef TESSARINE_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace tessarine {

inline void HandingOver([[maybe_unused]] void* what) {
#ifdef TESSARINE_THREAD_SANITIZER
    __tsan_release(what);
#endif
}

inline void HandedOver([[maybe_unused]] void* what) {
#ifdef TESSARINE_THREAD_SANITIZER
    __tsan_acquire(what);
#endif
}

}  // namespace tessarine
