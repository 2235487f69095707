/*
 * Runs posted tasks on threads started on demand. Post queues a task, then wakes a waiting thread
 * or starts one; Run takes tasks oldest first and executes them unlocked. The mutex guards the
 * queue, the thread list and the idle count.
 */
#include "core/WorkerPool.h"

#include "core/CoreLog.h"

#include <exception>

namespace zelvor::core {

namespace {

constexpr const char* TaskFailedLine = "worker: a task ended with an uncaught error";

void RunGuarded(const WorkerPool::Task& task) {
  try {
    task();
  } catch (...) {
    CoreLog::Write(TaskFailedLine);
  }
}

} // namespace

WorkerPool::~WorkerPool() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Taken out so the joins happen unlocked: Run needs the mutex to finish.
    threads.swap(threads_);
  }
  wake_.notify_all();
  for (std::thread& thread : threads) {
    thread.join();
  }
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool;
  return pool;
}

void WorkerPool::Post(Task task) {
  std::unique_lock lock(mutex_);
  if (stopping_) {
    // Late work at shutdown runs on the caller's thread rather than being lost.
    lock.unlock();
    RunGuarded(task);
    return;
  }
  tasks_.push_back(std::move(task));
  // A notified thread counts as idle until it wakes: with one idle and two queued, another thread
  // starts.
  if (idle_ >= tasks_.size()) {
    lock.unlock();
    wake_.notify_one();
    return;
  }
  threads_.emplace_back([this] { Run(); });
}

bool WorkerPool::Stopping() const { return stopping_; }

void WorkerPool::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    --idle_;
    if (tasks_.empty()) {
      return; // stopping, and nothing left to do
    }
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    RunGuarded(task);
    // Destroys what the task captured before the lock is retaken.
    task = nullptr;
    lock.lock();
  }
}

} // namespace zelvor::core
