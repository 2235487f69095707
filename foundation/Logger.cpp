/*
 * Writes one console line per call and reads the clock once, so that all six date and time fields
 * belong to the same instant.
 */
#include "foundation/Logger.h"

#include "core/DateTime.h"
#include "platform/base/Console.h"

#include <fmt/format.h>

namespace zelvor {

void Logger::Log(const std::string& message) {
  const auto now = core::DateTime::Now();
  platform::Console::WriteLine(fmt::format("{}{}{:04}-{:02}-{:02} {:02}:{:02}:{:02}", message,
                                           Separator, now.Year(), now.Month(), now.Day(),
                                           now.Hour(), now.Minute(), now.Second()));
}

} // namespace zelvor
