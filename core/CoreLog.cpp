/*
 * Passes a line to the Log hook, or else prints it with an explicit length, since a string_view
 * need not end in a null.
 */
#include "core/CoreLog.h"

#include "core/Environment.h"

#include <cstdio>

namespace zelvor::core {

void CoreLog::Write(std::string_view line) {
  const auto environment = Environment::Current();
  if (environment->Log) {
    environment->Log(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

} // namespace zelvor::core
