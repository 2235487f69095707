#pragma once

#include <cstddef>
#include <string_view>

namespace zelvor::files {

// How deeply a JSON text nests, found in one pass without parsing it, so that a reader can
// refuse a text too deep to copy or write out (each of which recurses once per level) before
// it builds anything. Brackets inside strings do not count.
class JsonNesting {
public:
  // The app's files nest a few levels.
  static constexpr std::size_t MaxDepth = 64;

  // The greatest number of arrays and objects open at once.
  static std::size_t Depth(std::string_view text);
};

} // namespace zelvor::files
