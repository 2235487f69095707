#pragma once

#include <string>
#include <vector>

namespace platform {

// The known name a mistyped one most likely meant: the nearest by edits, and none when even
// that one is more than a third wrong.
class NearestName {
public:
  static std::string Among(const std::string& name, const std::vector<std::string>& known);
};

} // namespace platform
