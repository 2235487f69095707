#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zelvor::core {

// The threads that run the core's asynchronous work. A task never waits for a free thread: when
// none is idle, a new one starts, so a slow request cannot hold up another. Threads stay for
// later tasks. Destroying the pool (at process exit for the shared one) lets queued tasks run,
// asks running transfers to stop and joins every thread.
class WorkerPool {
public:
  using Task = std::function<void()>;

  WorkerPool() = default;
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  static WorkerPool& Shared();

  void Post(Task task);
  // True once the pool is shutting down; long transfers poll it to give up early.
  bool Stopping() const;

private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  std::atomic<bool> stopping_{false};
};

} // namespace zelvor::core
