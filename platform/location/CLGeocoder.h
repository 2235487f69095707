#pragma once

#include "platform/location/CLLocation.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The key of a placemark's address dictionary that holds its formatted address lines.
inline constexpr const char* kABPersonAddressFormattedLinesKey = "FormattedAddressLines";

struct CLPlacemark {
  CLLocation Location{0.0, 0.0};
  // Address parts by key; the formatted lines are an array of texts.
  nlohmann::json AddressDictionary = nlohmann::json::object();
};

// Reverse geocoding; the answer comes later, on the main thread.
class CLGeocoder {
public:
  using Placemarks = std::optional<std::vector<CLPlacemark>>;
  using Completion =
      std::function<void(const Placemarks& placemarks, const std::optional<std::string>& error)>;

  void ReverseGeocodeLocation(const CLLocation& location, Completion completion);
};

} // namespace platform
