#include "foundation/PositionInfo.h"

#include "platform/base/NSLocale.h"

#include <cmath>
#include <fmt/format.h>

namespace zelvor {
namespace {

constexpr const char* MinutesFormat = "{:.3f}";
constexpr const char* NotANumberText = "NaN";

// fmt writes the point; the reader's locale may want a comma.
std::string WithLocaleSeparator(std::string text) {
  const std::string separator = platform::NSLocale::DecimalSeparator();
  if (const auto point = text.find('.'); point != std::string::npos && separator != ".") {
    text.replace(point, 1, separator);
  }
  return text;
}

// A value that rounds to zero is written without a sign.
std::string WithoutNegativeZero(std::string text) {
  if (!text.empty() && text.front() == '-' &&
      text.find_first_not_of("0.", 1) == std::string::npos) {
    text.erase(0, 1);
  }
  return text;
}

struct DegreesAndMinutes {
  double degrees;
  double minutes;
};

// Whole degrees toward zero and the signed minutes of the rest. Minutes that the format would
// round up to a full 60 are carried into the degrees: "53 degrees 0.000 minutes", never
// "52 degrees 60.000 minutes".
DegreesAndMinutes Split(double value) {
  const double degrees = std::trunc(value);
  const double minutes = (value - degrees) * 60.0;
  if (fmt::format(MinutesFormat, std::abs(minutes)) == fmt::format(MinutesFormat, 60.0)) {
    return {degrees + std::copysign(1.0, value), 0.0};
  }
  return {degrees, minutes};
}

} // namespace

// Adding zero turns the -0 of a small negative value into 0, which every text writes unsigned.
void PositionInfo::SetAccuracy(double metres) { accuracy_ = std::nearbyint(metres) + 0.0; }

void PositionInfo::SetCoordinate(double latitude, double longitude) {
  coordinate_ = {latitude, longitude};
  LatitudeDegreesText = DegreesText(latitude);
  LatitudeMinutesText = MinutesText(latitude);
  LongitudeDegreesText = DegreesText(longitude);
  LongitudeMinutesText = MinutesText(longitude);
}

std::string PositionInfo::DegreesText(double value) {
  if (!std::isfinite(value)) {
    return NotANumberText;
  }
  return WithoutNegativeZero(fmt::format("{:.0f}", Split(value).degrees));
}

std::string PositionInfo::MinutesText(double value) {
  if (!std::isfinite(value)) {
    return NotANumberText;
  }
  return WithLocaleSeparator(WithoutNegativeZero(fmt::format(MinutesFormat, Split(value).minutes)));
}

} // namespace zelvor
