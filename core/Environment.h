#pragma once

#include "core/CoreConfig.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zelvor::core {

// One finished HTTP exchange: the method and the address without its query, user information or
// fragment, so that no value sent in the URL shows. Status is 0 when no reply came.
struct HttpExchange {
  std::string Method;
  std::string Address;
  long Status = 0;
};

// Everything the core takes from the program it runs in, installed as one whole: the
// application installs its own at start-up, a test the one it needs. An empty hook keeps the
// core's own default, given with each.
struct Environment {
  // Now, in microseconds since 1970-01-01 UTC. Default: the system clock.
  std::function<std::int64_t()> Now;
  // The local zone: seconds east of UTC at an instant in seconds since 1970. Default: the
  // system's zone.
  std::function<std::int64_t(std::int64_t unixSeconds)> ZoneOffset;
  // Where the core's lines go; called from any thread. Default: standard error.
  std::function<void(std::string_view line)> Log;
  // Runs a finished operation's completion (see core/Async.h). Default: on the worker thread.
  std::function<void(std::function<void()> completion)> Completions;
  // Counts work in flight: called on the caller's thread as work goes to a worker; the function
  // it returns is called once the work has ended and its completion was handed on.
  std::function<std::function<void()>()> Activity;
  // What clients created without a configuration use. Default: the compiled-in one.
  std::shared_ptr<const CoreConfig> Configuration;
  // The device's decimal separator (see ConvertHelper).
  char DecimalSeparator = '.';
  // Told of every HTTP exchange, on the worker thread that made it.
  std::function<void(const HttpExchange&)> Exchanges;

  // Replaces the whole environment. Safe from any thread: a reader keeps the environment it
  // took until it lets go of it.
  static void Install(Environment environment);
  // The environment installed last, or the defaults.
  static std::shared_ptr<const Environment> Current();
};

} // namespace zelvor::core
