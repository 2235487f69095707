#include "platform/ui/UIDevice.h"

#include "platform/Phone.h"

namespace platform {

UIUserInterfaceIdiom UIDevice::UserInterfaceIdiom() const {
  Phone* phone = Phone::Current();
  return phone != nullptr ? phone->Settings().idiom : UIUserInterfaceIdiom::Phone;
}

std::string UIDevice::SystemVersion() const {
  Phone* phone = Phone::Current();
  return phone != nullptr ? phone->Settings().systemVersion : std::string("7.0");
}

} // namespace platform
