#include "core/Async.h"

#include "core/CallbackSlot.h"

namespace zelvor::core {
namespace {

// Namespace-scope so that it outlives the worker pool, which is created on first use.
CallbackSlot<Async::Dispatcher> dispatcher;
CallbackSlot<Async::ActivityTracker> tracker;

} // namespace

void Async::SetCompletionDispatcher(Dispatcher newDispatcher) {
  dispatcher.Set(std::move(newDispatcher));
}

void Async::SetActivityTracker(ActivityTracker newTracker) { tracker.Set(std::move(newTracker)); }

std::function<void()> Async::TrackActivity() {
  const ActivityTracker current = tracker.Get();
  return current ? current() : std::function<void()>{};
}

void Async::Dispatch(Task task) {
  if (const Dispatcher current = dispatcher.Get()) {
    current(std::move(task));
  } else {
    task();
  }
}

} // namespace zelvor::core
