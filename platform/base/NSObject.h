#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

class NSObject {
public:
  virtual ~NSObject() = default;
};

// The platform runtime's classes by name, so that the platform can create an object of a class
// the app names (the application delegate).
class ClassRegistry {
public:
  using Factory = std::function<std::shared_ptr<NSObject>()>;

  static void Register(const std::string& className, Factory factory);
  template <class T> static void Register(const std::string& className) {
    Register(className, [] { return std::make_shared<T>(); });
  }
  // None when no class of that name is registered.
  static std::shared_ptr<NSObject> Create(const std::string& className);
};

} // namespace platform
