/*
 * Keeps timers in a map ordered by due time and fires them from there. With a real clock the
 * scheduler thread takes due entries with PopDue and passes them to the timer thread or the run
 * loop; with a manual clock AdvanceBy does this on its caller's thread. Fire runs the handler and
 * records that it is running, which WaitForHandler relies on. Where both locks are held, the
 * queue's mutex is taken before a timer's, and neither is held while a handler runs.
 */
#include "platform/base/TimerQueue.h"

#include "platform/base/Console.h"
#include "platform/base/RunLoop.h"

#include <cmath>
#include <exception>
#include <string>

namespace platform::detail {
namespace {

std::int64_t IntervalMicros(double intervalMs) {
  // A zero or negative interval would fire forever at one instant; the phone's timers take a
  // positive interval, so the shortest is one microsecond.
  const double micros = std::round(intervalMs * 1000.0);
  // Finiteness is tested before the cast, which is undefined for NaN or infinity. 2.5 ms gives
  // 2500; 0.0004 ms rounds to 0 and so gives 1.
  return std::isfinite(micros) && micros >= 1.0 ? static_cast<std::int64_t>(micros) : 1;
}

// An exception leaving a thread's function would end the process, and one leaving here would make
// Fire skip its running count, so that WaitForHandler never returned.
void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    Console::WriteLine(std::string("timer handler failed: ") + error.what());
  } catch (...) {
    Console::WriteLine("timer handler failed");
  }
}

} // namespace

TimerQueue::TimerQueue(std::shared_ptr<Clock> clock, RunLoop& runLoop)
    : clock_(std::move(clock)), runLoop_(runLoop) {
  timerThread_ = std::thread([this] { TimerThreadLoop(); });
  if (!clock_->IsManual()) {
    scheduler_ = std::thread([this] { SchedulerLoop(); });
  }
}

TimerQueue::~TimerQueue() { Shutdown(); }

void TimerQueue::Schedule(const std::shared_ptr<TimerState>& timer) {
  std::int64_t interval;
  {
    std::lock_guard timerLock(timer->mutex);
    // Copied under the timer's lock, which is released before the queue's is taken: PopDue nests
    // them the other way round, and two opposite orders could deadlock.
    interval = IntervalMicros(timer->intervalMs);
  }
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      return;
    }
    // A timer has at most one entry, so starting a running timer replaces its due time and begins
    // a new period.
    for (auto it = scheduled_.begin(); it != scheduled_.end(); ++it) {
      if (it->second == timer) {
        scheduled_.erase(it);
        break;
      }
    }
    scheduled_.emplace(Key{clock_->Uptime().count() + interval, ++sequence_}, timer);
  }
  changed_.notify_all();
}

// Only removes the waiting entry. A firing already popped is stopped by the enabled flag that Fire
// tests.
void TimerQueue::Unschedule(const std::shared_ptr<TimerState>& timer) {
  std::lock_guard lock(mutex_);
  for (auto it = scheduled_.begin(); it != scheduled_.end(); ++it) {
    if (it->second == timer) {
      scheduled_.erase(it);
      return;
    }
  }
}

void TimerQueue::WaitForHandler(const std::shared_ptr<TimerState>& timer) {
  const auto self = std::this_thread::get_id();
  auto idle = [&] {
    std::lock_guard timerLock(timer->mutex);
    // A handler that stops its own timer counts as idle here, or it would wait for itself.
    return timer->running == 0 || timer->runningThread == self;
  };
  if (!idle()) {
    runLoop_.WaitUntil(idle);
  }
}

std::size_t TimerQueue::RunningTimerCount() {
  std::lock_guard lock(mutex_);
  std::size_t count = 0;
  for (const auto& [key, timer] : scheduled_) {
    const auto delayed = delayedKeys_.find(key.Sequence);
    if (delayed == delayedKeys_.end() || delayed->second.Due != key.Due) {
      ++count;
    }
  }
  return count;
}

// The work becomes a timer that fires once on the main thread. Ids start at 1, so 0 can mean that
// the queue has stopped; a negative delay counts as none.
std::uint64_t TimerQueue::PostAfter(Clock::Duration delay, std::function<void()> work) {
  auto timer = std::make_shared<TimerState>();
  timer->handler = std::move(work);
  timer->autoReset = false;
  timer->enabled = true;
  timer->onMain = true;
  std::uint64_t id;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      return 0;
    }
    id = ++sequence_;
    const Key key{clock_->Uptime().count() + std::max<std::int64_t>(delay.count(), 0), id};
    scheduled_.emplace(key, timer);
    delayedKeys_.emplace(id, key);
  }
  changed_.notify_all();
  return id;
}

// An id that is 0, already popped or already cancelled is not found, and nothing happens.
void TimerQueue::CancelDelayed(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  auto key = delayedKeys_.find(id);
  if (key != delayedKeys_.end()) {
    scheduled_.erase(key->second);
    delayedKeys_.erase(key);
  }
}

bool TimerQueue::PopDue(std::int64_t limit, std::shared_ptr<TimerState>& timer, std::int64_t& due) {
  std::lock_guard lock(mutex_);
  if (stopping_ || scheduled_.empty() || scheduled_.begin()->first.Due > limit) {
    return false;
  }
  auto first = scheduled_.begin();
  timer = first->second;
  due = first->first.Due;
  delayedKeys_.erase(first->first.Sequence);
  scheduled_.erase(first);
  std::lock_guard timerLock(timer->mutex);
  if (timer->enabled && timer->autoReset) {
    // The next time counts from the due time, not from now, so delays don't add up: due at 1000000
    // with 100 ms gives 1100000, even when popped at 1030000. Adding it before the handler runs
    // lets the handler's own Stop remove it.
    scheduled_.emplace(Key{due + IntervalMicros(timer->intervalMs), ++sequence_}, timer);
  }
  return true;
}

void TimerQueue::Fire(const std::shared_ptr<TimerState>& timer, std::int64_t) {
  std::function<void()> handler;
  {
    std::lock_guard timerLock(timer->mutex);
    if (!timer->enabled || !timer->handler) {
      return;
    }
    if (!timer->autoReset) {
      // Cleared before the handler runs, so that the handler can start the timer again.
      timer->enabled = false;
    }
    ++timer->running;
    timer->runningThread = std::this_thread::get_id();
    // A copy, so that SetElapsed during the call does not destroy the function being run.
    handler = timer->handler;
  }
  RunGuarded(handler);
  {
    std::lock_guard timerLock(timer->mutex);
    --timer->running;
    if (timer->running == 0) {
      timer->runningThread = {};
    }
  }
  // WaitForHandler sleeps in the run loop and looks at the running count again only when woken.
  runLoop_.Wake();
}

void TimerQueue::RunOnTimerThread(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    timerThreadWork_.push_back(std::move(work));
  }
  changed_.notify_all();
}

void TimerQueue::TimerThreadLoop() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || !timerThreadWork_.empty(); });
      // Work already queued is still run after stopping; the thread ends once none is left.
      if (timerThreadWork_.empty()) {
        return;
      }
      work = std::move(timerThreadWork_.front());
      timerThreadWork_.pop_front();
    }
    work();
  }
}

void TimerQueue::SchedulerLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (scheduled_.empty()) {
      changed_.wait(lock);
      continue;
    }
    const std::int64_t now = clock_->Uptime().count();
    const std::int64_t due = scheduled_.begin()->first.Due;
    if (due > now) {
      // A new entry notifies, so one that is due earlier cuts this wait short and the loop works
      // out the time again.
      changed_.wait_for(lock, std::chrono::microseconds(due - now));
      continue;
    }
    // PopDue takes the same mutex. The entry may be cancelled in between, so PopDue tests
    // everything again.
    lock.unlock();
    std::shared_ptr<TimerState> timer;
    std::int64_t firedDue = 0;
    if (PopDue(now, timer, firedDue)) {
      bool onMain;
      {
        std::lock_guard timerLock(timer->mutex);
        onMain = timer->onMain;
      }
      // The captured pointer keeps the queue alive until the work has run. It requires the queue
      // itself to be owned by a shared_ptr.
      auto fire = [self = shared_from_this(), timer, firedDue] { self->Fire(timer, firedDue); };
      if (onMain) {
        runLoop_.Post(fire);
      } else {
        RunOnTimerThread(fire);
      }
    }
    lock.lock();
  }
}

void TimerQueue::AdvanceBy(Clock::Duration delta) {
  auto* manual = dynamic_cast<ManualClock*>(clock_.get());
  if (manual == nullptr) {
    return;
  }
  const std::int64_t target = clock_->Uptime().count() + std::max<std::int64_t>(delta.count(), 0);
  // Work already waiting runs first, at the old time, so timers it starts can still fall within
  // this step.
  runLoop_.RunUntilIdle();
  std::shared_ptr<TimerState> timer;
  std::int64_t due = 0;
  while (PopDue(target, timer, due)) {
    // The handler sees its own due time on the clock. A 100 ms timer started at 0 and advanced by
    // 250 ms fires at 100 and 200, and the clock ends at 250.
    manual->AdvanceTo(Clock::Duration(due));
    bool onMain;
    {
      std::lock_guard timerLock(timer->mutex);
      onMain = timer->onMain;
    }
    if (onMain) {
      Fire(timer, due);
    } else {
      // Shared with the work, which still holds the flag if this wait ends first.
      auto done = std::make_shared<std::atomic<bool>>(false);
      RunOnTimerThread([this, timer, due, done] {
        Fire(timer, due);
        done->store(true);
        runLoop_.Wake();
      });
      // WaitUntil keeps running main-thread work, so a handler that waits for the main thread can
      // finish.
      runLoop_.WaitUntil([&] { return done->load(); });
    }
    runLoop_.RunUntilIdle();
  }
  manual->AdvanceTo(Clock::Duration(target));
  runLoop_.RunUntilIdle();
}

// A second call, such as the destructor's, returns at once. It joins the timer thread, so a timer
// handler must not call it.
void TimerQueue::Shutdown() {
  std::map<Key, std::shared_ptr<TimerState>> dropped;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      return;
    }
    stopping_ = true;
    dropped.swap(scheduled_);
    delayedKeys_.clear();
  }
  // Repeating timers whose firing is already queued are here too, since PopDue added them again;
  // disabling them makes that firing do nothing.
  for (auto& [key, timer] : dropped) {
    std::lock_guard timerLock(timer->mutex);
    timer->enabled = false;
  }
  changed_.notify_all();
  if (scheduler_.joinable()) {
    scheduler_.join();
  }
  if (timerThread_.joinable()) {
    timerThread_.join();
  }
}

} // namespace platform::detail
