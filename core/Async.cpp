#include "core/Async.h"

#include "core/CallbackSlot.h"

namespace zelvor::core {
namespace {

// Namespace-scope so that it outlives the worker pool, which is created on first use.
CallbackSlot<Async::Dispatcher> dispatcher;

} // namespace

void Async::SetCompletionDispatcher(Dispatcher newDispatcher) {
  dispatcher.Set(std::move(newDispatcher));
}

void Async::Dispatch(Task task) {
  if (const Dispatcher current = dispatcher.Get()) {
    current(std::move(task));
  } else {
    task();
  }
}

} // namespace zelvor::core
