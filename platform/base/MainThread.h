#pragma once

#include "platform/base/MainQueue.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

// Views and other main-thread objects call this; debug builds stop at once when it is broken.
inline void RequireMainThread([[maybe_unused]] const char* what) {
#ifdef ZELVOR_CHECK_MAIN_THREAD
  if (!MainQueue::IsMainThread()) {
    std::fprintf(stderr, "%s used off the main thread\n", what);
    std::abort();
  }
#endif
}

} // namespace platform
