#pragma once

#include <mutex>
#include <utility>

namespace zelvor::core {

// A replaceable hook (a function object) that any thread may set and read. Readers get a copy,
// so a hook replaced while it runs finishes undisturbed.
template <class Function> class CallbackSlot {
public:
  void Set(Function function) {
    std::lock_guard lock(mutex_);
    function_ = std::move(function);
  }
  Function Get() const {
    std::lock_guard lock(mutex_);
    return function_;
  }

private:
  mutable std::mutex mutex_;
  Function function_;
};

} // namespace zelvor::core
