#pragma once

#include <functional>
#include <memory>

namespace platform {

namespace detail {
struct TimerState;
class TimerQueue;
} // namespace detail

// A timer whose elapsed handler runs on the timer thread, as on the phone. Under the manual
// clock it fires when the phone's clock is advanced past its due time. Stopping it guarantees
// that no later call of the handler starts, and waits for one running on another thread.
class Timer {
public:
  explicit Timer(double intervalMs = 100.0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void SetInterval(double intervalMs);
  double Interval() const;
  // Repeats when true (the default); fires once when false.
  void SetAutoReset(bool repeat);
  bool AutoReset() const;
  void SetElapsed(std::function<void()> handler);

  void Start();
  void Stop();
  bool Enabled() const;

private:
  std::shared_ptr<detail::TimerState> state_;
};

} // namespace platform
