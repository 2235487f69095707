/*
 * Formats the pair, so 1.5 and -2.25 give "(1.5, -2.25)".
 */
#include "foundation/GeoPoint.h"

#include <fmt/format.h>

namespace zelvor {

std::string GeoPoint::ToString() const { return fmt::format(TextFormat, Latitude, Longitude); }

} // namespace zelvor
