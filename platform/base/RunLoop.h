#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// The main run loop of the simulated phone: a queue of work for the main thread, which is the
// thread that created it. It also counts background work in flight (telephony deliveries,
// web requests, permission answers) so that "idle" means nothing is left to happen.
class RunLoop {
public:
  RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

  void Post(std::function<void()> work);
  // Runs one queued item on the calling (main) thread; false when the queue was empty.
  bool RunOne();
  // Runs queued work until the queue is empty and no background work is in flight.
  void RunUntilIdle();
  // Runs queued work until done() holds or the real-time limit passes; the result of done().
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

  // Waits until ready() holds. On the main thread it keeps running queued work meanwhile, so a
  // thread that is waiting for the main thread can finish. Whoever changes what ready() reads
  // calls Wake().
  void WaitUntil(const std::function<bool()>& ready);
  void Wake();

  void BeginWork();
  void EndWork();
  int WorkInFlight() const;

  // Drops queued work without running it: the process is ending.
  void Clear();

private:
  const std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> queue_;
  int inFlight_ = 0;
  std::uint64_t wakeCount_ = 0;
};

} // namespace platform
