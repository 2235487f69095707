#pragma once

#include <string_view>

namespace zelvor::core {

// The core library's one way to say something: through the environment's Log hook, which the
// application routes to its console; without one, to standard error. Callers never pass a PIN, a
// secret, a full URL or a configuration value.
class CoreLog {
public:
  static void Write(std::string_view line);
};

} // namespace zelvor::core
