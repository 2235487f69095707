#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace platform {

// Where all time comes from: a monotonic uptime for timers and animations, and the wall clock.
class Clock {
public:
  using Duration = std::chrono::microseconds;

  virtual ~Clock() = default;
  virtual Duration Uptime() const = 0;
  // Microseconds since 1970-01-01 UTC.
  virtual std::int64_t UnixMicros() const = 0;
  virtual bool IsManual() const = 0;

  // The clock of the running phone (the system clock when none was installed).
  static std::shared_ptr<Clock> Current();
  static void Install(std::shared_ptr<Clock> clock);
};

class SystemClock final : public Clock {
public:
  SystemClock();
  Duration Uptime() const override;
  std::int64_t UnixMicros() const override;
  bool IsManual() const override { return false; }

private:
  std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told to; tests and scenarios drive it.
class ManualClock final : public Clock {
public:
  explicit ManualClock(std::int64_t startUnixMicros);
  Duration Uptime() const override { return Duration(uptime_.load()); }
  std::int64_t UnixMicros() const override { return startUnixMicros_ + uptime_.load(); }
  bool IsManual() const override { return true; }

  // Moves the clock forward to the given uptime; never backwards.
  void AdvanceTo(Duration uptime);

private:
  const std::int64_t startUnixMicros_;
  std::atomic<std::int64_t> uptime_{0};
};

} // namespace platform
