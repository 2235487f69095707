/*
 * Checks text character by character before wrapping it as a URL; nothing is escaped or changed.
 */
#include "platform/base/NSURL.h"

#include <cctype>
#include <string_view>

namespace platform {
namespace {

bool IsUrlCharacter(unsigned char c) {
  static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
  return std::isalnum(c) != 0 || allowed.find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::optional<NSURL> NSURL::URLWithString(const std::string& text) {
  const auto colon = text.find(':');
  // The scheme must be there and start with a letter: ":x" and "1a:b" are refused.
  if (colon == std::string::npos || colon == 0 ||
      std::isalpha(static_cast<unsigned char>(text[0])) == 0) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c) == 0 && c != '+' && c != '-' && c != '.') {
      return std::nullopt;
    }
  }
  // A space or a byte outside ASCII anywhere refuses the whole text. The cast matters, as isalnum
  // is undefined for negative values.
  for (const char c : text) {
    if (!IsUrlCharacter(static_cast<unsigned char>(c))) {
      return std::nullopt;
    }
  }
  return NSURL(text);
}

} // namespace platform
