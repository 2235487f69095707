#pragma once

#include <optional>
#include <string>

namespace zelvor {

class AppInfo {
public:
  // The system's major version as a plain number, such as "8"; "0" when the version text does
  // not start with a number from 0 to 32767.
  static std::string OsMajorVersionText();
  // The app's version from the bundle's information list; none when the list lacks it.
  static std::optional<std::string> BundleValue();
};

} // namespace zelvor
