#include "core/Environment.h"

#include <mutex>

namespace zelvor::core {
namespace {

// Namespace-scope so that it outlives the worker pool, which is created on first use.
std::mutex installedMutex;
std::shared_ptr<const Environment> installed = std::make_shared<const Environment>();

} // namespace

void Environment::Install(Environment environment) {
  auto replacement = std::make_shared<const Environment>(std::move(environment));
  std::lock_guard lock(installedMutex);
  installed = std::move(replacement);
}

std::shared_ptr<const Environment> Environment::Current() {
  std::lock_guard lock(installedMutex);
  return installed;
}

} // namespace zelvor::core
