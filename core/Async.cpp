/*
 * Routes activity tracking and finished tasks through the optional hooks of the current
 * Environment, running a task at once when no completion hook is set.
 */
#include "core/Async.h"

#include "core/Environment.h"

namespace zelvor::core {

std::function<void()> Async::TrackActivity() {
  const auto environment = Environment::Current();
  // Without a hook the result is an empty function, which has to be tested before it is called.
  return environment->Activity ? environment->Activity() : std::function<void()>{};
}

void Async::Dispatch(Task task) {
  const auto environment = Environment::Current();
  if (environment->Completions) {
    environment->Completions(std::move(task));
  } else {
    task();
  }
}

} // namespace zelvor::core
