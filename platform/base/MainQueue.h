#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>

namespace platform {

// Work for the main thread, and the way other threads hand work back to it.
class MainQueue {
public:
  static bool IsMainThread();
  // Queues work for the main thread. Dropped when no app process runs.
  static void Post(std::function<void()> work);
  // Runs inline on the main thread; from elsewhere posts and waits until it ran (or was
  // dropped because the process ended).
  static void InvokeOnMain(const std::function<void()>& work);
  // Runs inline on the main thread; from elsewhere queues it and returns at once.
  static void RunOrPost(std::function<void()> work);
  // Runs work on the main thread once the clock has moved on by delay. The id cancels it.
  static std::uint64_t PostAfter(std::chrono::microseconds delay, std::function<void()> work);
  static void CancelDelayed(std::uint64_t id);
};

// Work off the main thread, on platform threads that the run loop counts until they end.
class Dispatch {
public:
  static void Background(std::function<void()> work);
  // Counts work running on threads of a library's own as work in flight until the returned
  // function is called (once, after the work has handed its result to the main thread). The
  // phone waits for it before it ends the app.
  static std::function<void()> TrackWork();
  // Names an error that work ended in and nothing handles.
  static void ReportUnhandled(const std::exception_ptr& error);

  // Waits for the future on a platform thread, then continues on the main thread with its
  // value. A future that ends in an exception continues with onError; without one the error is
  // named on the console, so that it does not pass unseen.
  template <class T>
  static void Then(std::future<T> future, std::function<void(T)> continuation,
                   std::function<void(std::exception_ptr)> onError = {}) {
    auto shared = std::make_shared<std::future<T>>(std::move(future));
    Background([shared, continuation = std::move(continuation), onError = std::move(onError)] {
      std::shared_ptr<T> value;
      std::exception_ptr error;
      try {
        value = std::make_shared<T>(shared->get());
      } catch (...) {
        error = std::current_exception();
      }
      if (value) {
        MainQueue::Post([value, continuation] { continuation(std::move(*value)); });
        return;
      }
      // Handed over only once the catch has let go of the error, and moved, so that this
      // thread holds none of it: the runtime counts an error's holders where the thread
      // sanitizer cannot see, and the main thread may read it and let it go at once.
      if (onError) {
        MainQueue::Post([error = std::move(error), onError] { onError(error); });
      } else {
        ReportUnhandled(error);
      }
    });
  }
};

} // namespace platform
