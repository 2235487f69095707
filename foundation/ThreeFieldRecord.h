#pragma once

#include <any>

namespace zelvor {

// Three values of any type, set together.
class ThreeFieldRecord {
public:
  ThreeFieldRecord(std::any first, std::any second, std::any third)
      : First(std::move(first)), Second(std::move(second)), Third(std::move(third)) {}

  std::any First;
  std::any Second;
  std::any Third;
};

} // namespace zelvor
