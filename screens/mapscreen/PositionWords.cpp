/*
 * Builds the spoken form of a coordinate from ready-made degree and minute texts. The numeric
 * value only decides the sign: it selects the hemisphere's word and whether a leading minus is
 * dropped, while the digits come from the texts unchanged. PositionText joins two such results,
 * latitude first.
 */
#include "screens/mapscreen/PositionWords.h"

#include "platform/base/NSBundle.h"
#include "screens/mapscreen/MapScreenTexts.h"

namespace zelvor {
namespace {

// Removes one leading minus at most; a missing text becomes an empty one.
std::string WithoutMinus(const std::optional<std::string>& text) {
  std::string result = text.value_or(std::string());
  if (!result.empty() && result.front() == '-') {
    result.erase(0, 1);
  }
  return result;
}

} // namespace

std::string PositionWords::CoordinateText(const std::optional<std::string>& degrees,
                                          const std::optional<std::string>& minutes, double value,
                                          const char* positiveWordKey,
                                          const char* negativeWordKey) {
  // Zero counts as positive. For "-12", "-30" and -12.5 the result reads 12, degrees word, 30,
  // minutes word, negative word. A missing text leaves its place empty, but the separators around
  // it remain.
  const bool positive = value >= 0.0;
  const std::string separator = MapScreenTexts::WordSeparator;
  return (positive ? degrees.value_or(std::string()) : WithoutMinus(degrees)) + separator +
         platform::LocalizedString(MapScreenTexts::DegreesWordKey) + separator +
         (positive ? minutes.value_or(std::string()) : WithoutMinus(minutes)) + separator +
         platform::LocalizedString(MapScreenTexts::MinutesWordKey) + separator +
         platform::LocalizedString(positive ? positiveWordKey : negativeWordKey);
}

std::string PositionWords::PositionText(const PositionInfo& position) {
  return CoordinateText(position.LatitudeDegreesText, position.LatitudeMinutesText,
                        position.Latitude(), MapScreenTexts::NorthWordKey,
                        MapScreenTexts::SouthWordKey) +
         MapScreenTexts::WordSeparator +
         CoordinateText(position.LongitudeDegreesText, position.LongitudeMinutesText,
                        position.Longitude(), MapScreenTexts::EastWordKey,
                        MapScreenTexts::WestWordKey);
}

} // namespace zelvor
