/*
 * Makes an NSDate from the phone clock's microseconds since 1970.
 */
#include "platform/base/NSDate.h"

#include "platform/base/Clock.h"

namespace platform {

NSDate NSDate::Now() {
  return FromTimeIntervalSince1970(static_cast<double>(Clock::Current()->UnixMicros()) / 1e6);
}

} // namespace platform
