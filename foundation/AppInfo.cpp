/*
 * Supplies version texts from the device and the bundle, parsing only the system's.
 */
#include "foundation/AppInfo.h"

#include "foundation/TextKeys.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UIDevice.h"

#include <charconv>
#include <cstdint>
#include <fmt/format.h>

namespace zelvor {

std::string AppInfo::OsMajorVersionText() {
  const std::string version = platform::UIDevice::CurrentDevice().SystemVersion();
  // Without a dot, find gives npos and the whole text is taken.
  const std::string_view first = std::string_view(version).substr(0, version.find('.'));
  std::int16_t major = 0;
  const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), major);
  // Digits must fill the part: "8.1" gives 8, while "8b.1" stops early and "40000" overflows, so
  // both give 0.
  if (error != std::errc() || end != first.data() + first.size() || major < 0) {
    major = 0;
  }
  return fmt::format("{}", major);
}

std::optional<std::string> AppInfo::BundleValue() {
  return platform::NSBundle::MainBundle()->InfoValue(InfoKeys::AppVersionKey);
}

} // namespace zelvor
