#pragma once

#include "core/Environment.h"

#include <functional>
#include <utility>

namespace zelvor::test {

// Changes the core's environment for as long as it lives, then puts back the one it found: the
// environment belongs to the whole test program.
class EnvironmentScope {
public:
  EnvironmentScope() = default;
  explicit EnvironmentScope(const std::function<void(core::Environment&)>& change) {
    Change(change);
  }
  ~EnvironmentScope() { core::Environment::Install(found_); }
  EnvironmentScope(const EnvironmentScope&) = delete;
  EnvironmentScope& operator=(const EnvironmentScope&) = delete;

  // Installs the current environment with a change.
  void Change(const std::function<void(core::Environment&)>& change) {
    core::Environment changed = *core::Environment::Current();
    change(changed);
    core::Environment::Install(std::move(changed));
  }

private:
  core::Environment found_ = *core::Environment::Current();
};

} // namespace zelvor::test
