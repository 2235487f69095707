#pragma once

#include <functional>
#include <string_view>

namespace zelvor::core {

// The core library's one way to say something. The application routes it to its console; until
// then lines go to standard error. Callers never pass a PIN, a secret, a full URL or a
// configuration value.
class CoreLog {
public:
  using Sink = std::function<void(std::string_view line)>;

  // An empty sink restores standard error. The sink may be called from any thread.
  static void SetSink(Sink sink);
  static void Write(std::string_view line);
};

} // namespace zelvor::core
