/*
 * Reads the screen's size and scale from the current device's settings on every call, and from
 * default-made settings while there is no current device.
 */
#include "platform/ui/UIScreen.h"

#include "platform/Device.h"
#include "platform/PhoneSettings.h"

namespace platform {

CGRect UIScreen::Bounds() const {
  static const PhoneSettings factory;
  Device* device = Device::Current();
  const auto& settings = device != nullptr ? device->Settings() : factory;
  return CGRect::Make(0.0, 0.0, settings.ScreenWidth, settings.ScreenHeight);
}

double UIScreen::Scale() const {
  Device* device = Device::Current();
  return device != nullptr ? device->Settings().ScreenScale : PhoneSettings{}.ScreenScale;
}

} // namespace platform
