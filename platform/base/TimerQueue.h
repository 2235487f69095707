#pragma once

#include "platform/base/Clock.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
class RunLoop;
}

namespace platform::detail {

class TimerQueue;

struct TimerState {
  std::mutex mutex;
  std::function<void()> handler;
  double intervalMs = 100.0;
  bool autoReset = true;
  bool enabled = false;
  bool onMain = false;
  int running = 0;
  std::thread::id runningThread;
  std::weak_ptr<TimerQueue> queue;
};

// Schedules every timer of one app process. Handlers run on one timer thread, or on the main
// thread for delayed main work. Under a manual clock nothing fires until AdvanceBy.
class TimerQueue : public std::enable_shared_from_this<TimerQueue> {
public:
  TimerQueue(std::shared_ptr<Clock> clock, RunLoop& runLoop);
  ~TimerQueue();

  void Schedule(const std::shared_ptr<TimerState>& timer);
  void Unschedule(const std::shared_ptr<TimerState>& timer);
  // Waits until a handler of the timer running on another thread has returned.
  void WaitForHandler(const std::shared_ptr<TimerState>& timer);

  // Timers started and not yet stopped (or, firing once, not yet fired); delayed main-thread
  // work is not counted.
  std::size_t RunningTimerCount();

  std::uint64_t PostAfter(Clock::Duration delay, std::function<void()> work);
  void CancelDelayed(std::uint64_t id);

  // Manual clock: fires every timer due up to now + delta in time order, waiting for each
  // handler and running the main thread's work after each, then sets the clock.
  void AdvanceBy(Clock::Duration delta);
  // Stops every timer and the threads; nothing fires afterwards.
  void Shutdown();

private:
  struct Key {
    std::int64_t Due;
    std::uint64_t Sequence;
    bool operator<(const Key& other) const {
      return Due != other.Due ? Due < other.Due : Sequence < other.Sequence;
    }
  };

  void Fire(const std::shared_ptr<TimerState>& timer, std::int64_t due);
  void RunOnTimerThread(std::function<void()> work);
  void TimerThreadLoop();
  void SchedulerLoop();
  bool PopDue(std::int64_t limit, std::shared_ptr<TimerState>& timer, std::int64_t& due);

  std::shared_ptr<Clock> clock_;
  RunLoop& runLoop_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<Key, std::shared_ptr<TimerState>> scheduled_;
  std::map<std::uint64_t, Key> delayedKeys_;
  std::uint64_t sequence_ = 0;
  bool stopping_ = false;
  std::deque<std::function<void()>> timerThreadWork_;
  std::thread timerThread_;
  std::thread scheduler_;
};

} // namespace platform::detail
