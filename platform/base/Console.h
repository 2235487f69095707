#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The device console: one line at a time. The simulated phone routes lines to its journal.
class Console {
public:
  using Sink = std::function<void(std::string_view line)>;

  static void WriteLine(std::string_view line);
  // Installs where lines go; an empty sink writes to standard error.
  static void SetSink(Sink sink);
};

} // namespace platform
