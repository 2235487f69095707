/*
 * Hands out time through one shared slot, which Current fills with a system clock when it is empty
 * and Install replaces. Callers share ownership, so a clock they hold survives a later Install.
 */
#include "platform/base/Clock.h"

#include <mutex>

namespace platform {
namespace {
std::mutex clockMutex;
std::shared_ptr<Clock> installed;
} // namespace

std::shared_ptr<Clock> Clock::Current() {
  std::lock_guard lock(clockMutex);
  if (!installed) {
    installed = std::make_shared<SystemClock>();
  }
  return installed;
}

void Clock::Install(std::shared_ptr<Clock> clock) {
  std::lock_guard lock(clockMutex);
  installed = std::move(clock);
}

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

Clock::Duration SystemClock::Uptime() const {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start_);
}

std::int64_t SystemClock::UnixMicros() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

ManualClock::ManualClock(std::int64_t startUnixMicros) : startUnixMicros_(startUnixMicros) {}

// A failed exchange reloads current, so the furthest time wins: at 500, a call with 300 changes
// nothing.
void ManualClock::AdvanceTo(Duration uptime) {
  std::int64_t current = uptime_.load();
  while (uptime.count() > current && !uptime_.compare_exchange_weak(current, uptime.count())) {
  }
}

} // namespace platform
