/*
 * Maps class names to factories under one mutex; registering a name again replaces its factory.
 */
#include "platform/base/NSObject.h"

namespace platform {
namespace {
std::mutex registryMutex;
std::map<std::string, ClassRegistry::Factory>& Registry() {
  // Built on first use, so classes can register during static initialisation.
  static std::map<std::string, ClassRegistry::Factory> registry;
  return registry;
}
} // namespace

void ClassRegistry::Register(const std::string& className, Factory factory) {
  std::lock_guard lock(registryMutex);
  Registry()[className] = std::move(factory);
}

std::shared_ptr<NSObject> ClassRegistry::Create(const std::string& className) {
  Factory factory;
  {
    std::lock_guard lock(registryMutex);
    const auto it = Registry().find(className);
    if (it == Registry().end()) {
      return nullptr;
    }
    factory = it->second;
  }
  // Runs outside the lock, so a factory may itself use the registry without deadlock.
  return factory();
}

} // namespace platform
