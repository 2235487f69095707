/*
 * Answers from the current device's settings, read afresh at each call, and falls back to a phone
 * with system version 7.0 when there is no current device.
 */
#include "platform/ui/UIDevice.h"

#include "platform/Device.h"
#include "platform/PhoneSettings.h"

namespace platform {

UIUserInterfaceIdiom UIDevice::UserInterfaceIdiom() const {
  Device* device = Device::Current();
  return device != nullptr ? device->Settings().Idiom : UIUserInterfaceIdiom::Phone;
}

std::string UIDevice::SystemVersion() const {
  Device* device = Device::Current();
  return device != nullptr ? device->Settings().SystemVersion : std::string("7.0");
}

} // namespace platform
