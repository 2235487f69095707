#pragma once

#include <string>
#include <string_view>

namespace zelvor::core {

// Removal of regular-expression matches, over the C library's POSIX extended expressions.
class RegexText {
public:
  // text without any match of pattern. A pattern that does not compile raises
  // std::invalid_argument.
  static std::string RemoveMatches(std::string_view text, const std::string& pattern,
                                   bool ignoreCase);
};

} // namespace zelvor::core
