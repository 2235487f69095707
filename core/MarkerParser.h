#pragma once

#include <optional>
#include <string>

namespace zelvor::core {

// Tells a service's refusal from its answer: a reply that names the marker property.
class MarkerParser {
public:
  // None unless text mentions ReplyMarkerName (ignoring case); otherwise text is read as a JSON
  // object and the result is its marker property as text (found without regard to case; none
  // when missing or null; a value that is not a text is written as JSON). Text that is not a
  // JSON object raises.
  static std::optional<std::string> MarkerValue(const std::optional<std::string>& text);
};

} // namespace zelvor::core
