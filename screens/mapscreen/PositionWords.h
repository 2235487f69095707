#pragma once

#include "foundation/PositionInfo.h"

#include <optional>
#include <string>

namespace zelvor {

// A position in the words a person reads to an operator: the map screen's labels and the
// temporary contact's name both use them, so that the two always agree.
class PositionWords {
public:
  // Degrees, minutes and the hemisphere's word; a coordinate that is negative, or not a
  // number, is shown without its minus signs and with the negative word.
  static std::string CoordinateText(const std::optional<std::string>& degrees,
                                    const std::optional<std::string>& minutes, double value,
                                    const char* positiveWordKey, const char* negativeWordKey);
  // The latitude and the longitude of the position, as the labels show them.
  static std::string PositionText(const PositionInfo& position);
};

} // namespace zelvor
