#pragma once

#include <string>
#include <string_view>

namespace zelvor::core {

// The escaping of values that travel in a URL query. Each works on bytes, so UTF-8 text is
// escaped byte by byte.
class UrlEscaper {
public:
  // Every byte but ASCII letters, digits and -._~ as upper-case %XX (a space is %20). The PIN
  // request and the position service use it.
  static std::string EscapeDataString(std::string_view value);
  // Form style: a space is +, every other byte but letters, digits and -_.* is %XX. The sign-up
  // request uses it.
  static std::string EscapeFormValue(std::string_view value);
  // For values the services take as they are (tags, versions, a service name): only what would
  // break the query is escaped (controls, space, non-ASCII bytes, and " # % & + < > \ ^ ` { | }),
  // so realistic values pass byte for byte.
  static std::string GuardRawValue(std::string_view value);
};

} // namespace zelvor::core
