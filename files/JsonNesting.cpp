/*
 * Scans the text once, carrying the bracket count and whether the scan is inside a string; it does
 * not check that brackets match by kind.
 */
#include "files/JsonNesting.h"

#include <algorithm>

namespace zelvor::files {

std::size_t JsonNesting::Depth(std::string_view text) {
  std::size_t open = 0;
  std::size_t deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // The quote in \" must not end the string.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++open);
    } else if ((c == ']' || c == '}') && open > 0) {
      // A stray closer is skipped, since the unsigned count would wrap below zero.
      --open;
    }
  }
  return deepest;
}

} // namespace zelvor::files
