/*
 * Makes fonts, checking a named face against the current device's list, or against
 * default-constructed settings when there is no device.
 */
#include "platform/ui/UIFont.h"

#include "platform/Device.h"
#include "platform/PhoneSettings.h"

namespace platform {

std::shared_ptr<const UIFont> UIFont::FontWithName(const std::string& name, double pointSize) {
  static const PhoneSettings factory;
  Device* device = Device::Current();
  const auto& fonts = device != nullptr ? device->Settings().FontNames : factory.FontNames;
  // The negated comparison also refuses a NaN size, which `pointSize <= 0.0` would let through.
  if (fonts.count(name) == 0 || !(pointSize > 0.0)) {
    return nullptr;
  }
  return std::make_shared<const UIFont>(name, pointSize);
}

std::shared_ptr<const UIFont> UIFont::SystemFontOfSize(double pointSize) {
  return std::make_shared<const UIFont>(SystemFontName, pointSize);
}

} // namespace platform
