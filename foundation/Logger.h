#pragma once

#include <string>

namespace zelvor {

class Logger {
public:
  static constexpr const char* Separator = " | ";

  // One console line: the message, the separator and the local time (yyyy-MM-dd HH:mm:ss).
  static void Log(const std::string& message);
};

} // namespace zelvor
