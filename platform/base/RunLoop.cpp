/*
 * Hands work from other threads to the main thread through one locked queue, and lets threads wait
 * for changes. Post, Wake, EndWork and Clear each raise the wake count under the mutex and notify,
 * so a waiter can tell that something happened since it last looked. Queued items and the callers'
 * conditions run with the mutex released, so they may use the loop themselves.
 */
#include "platform/base/RunLoop.h"

namespace platform {

RunLoop::RunLoop() : mainThread_(std::this_thread::get_id()) {}

void RunLoop::Post(std::function<void()> work) {
  // Notified under the lock: once a waiter sees the change it may end the loop, so nothing of
  // the loop is touched after the lock is released.
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
  ++wakeCount_;
  changed_.notify_all();
}

bool RunLoop::RunOne() {
  std::function<void()> work;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) {
      return false;
    }
    work = std::move(queue_.front());
    queue_.pop_front();
  }
  work();
  return true;
}

void RunLoop::RunUntilIdle() {
  for (;;) {
    while (RunOne()) {
    }
    std::unique_lock lock(mutex_);
    // Background work that hands a result to the main thread must Post it before EndWork. The
    // other way round, this test could pass with the result still to come.
    if (queue_.empty() && inFlight_ == 0) {
      return;
    }
    changed_.wait(lock, [this] { return !queue_.empty() || inFlight_ == 0; });
  }
}

bool RunLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    while (!done() && RunOne()) {
    }
    if (done()) {
      return true;
    }
    std::unique_lock lock(mutex_);
    const std::uint64_t seen = wakeCount_;
    if (!changed_.wait_until(lock, deadline,
                             [&] { return wakeCount_ != seen || !queue_.empty(); })) {
      lock.unlock();
      return done();
    }
  }
}

void RunLoop::WaitUntil(const std::function<bool()>& ready) {
  for (;;) {
    std::uint64_t seen;
    {
      std::lock_guard lock(mutex_);
      // Read before ready() is asked: a Wake that comes between the question and the wait below
      // then shows as a changed count and is not slept through.
      seen = wakeCount_;
    }
    if (ready()) {
      return;
    }
    if (IsMainThread() && RunOne()) {
      continue;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return wakeCount_ != seen || (IsMainThread() && !queue_.empty()); });
  }
}

void RunLoop::Wake() {
  std::lock_guard lock(mutex_);
  ++wakeCount_;
  changed_.notify_all();
}

void RunLoop::BeginWork() {
  std::lock_guard lock(mutex_);
  ++inFlight_;
}

void RunLoop::EndWork() {
  std::lock_guard lock(mutex_);
  --inFlight_;
  ++wakeCount_;
  changed_.notify_all();
}

int RunLoop::WorkInFlight() const {
  std::lock_guard lock(mutex_);
  return inFlight_;
}

void RunLoop::Clear() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(queue_);
    ++wakeCount_;
    changed_.notify_all();
  }
  // Destroyed outside the lock: a dropped item may own a promise another thread waits on.
  dropped.clear();
}

} // namespace platform
