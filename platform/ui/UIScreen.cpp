#include "platform/ui/UIScreen.h"

#include "platform/Phone.h"

namespace platform {

CGRect UIScreen::Bounds() const {
  static const PhoneSettings factory;
  Phone* phone = Phone::Current();
  const auto& settings = phone != nullptr ? phone->Settings() : factory;
  return CGRect::Make(0.0, 0.0, settings.screenWidth, settings.screenHeight);
}

double UIScreen::Scale() const {
  Phone* phone = Phone::Current();
  return phone != nullptr ? phone->Settings().screenScale : PhoneSettings{}.screenScale;
}

} // namespace platform
