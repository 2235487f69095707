/*
 * Classifies the device by its interface idiom and, for phones, by screen height.
 */
#include "foundation/DeviceHelper.h"

#include "platform/ui/UIDevice.h"
#include "platform/ui/UIScreen.h"

namespace zelvor {

bool DeviceHelper::IsPad() {
  return platform::UIDevice::CurrentDevice().UserInterfaceIdiom() ==
         platform::UIUserInterfaceIdiom::Pad;
}

namespace {

bool IsPhone() {
  return platform::UIDevice::CurrentDevice().UserInterfaceIdiom() ==
         platform::UIUserInterfaceIdiom::Phone;
}

// Bounds are in points, so the scale turns them into pixels: 568 points at scale 2 are 1136.
double ScreenHeightPixels() {
  const auto screen = platform::UIScreen::MainScreen();
  return screen.Bounds().Height() * screen.Scale();
}

} // namespace

bool DeviceHelper::IsTallPhone() { return IsPhone() && ScreenHeightPixels() >= 1136.0; }

// Heights from 1100 up to 1136 are neither small nor tall.
bool DeviceHelper::IsSmallPhone() { return IsPhone() && ScreenHeightPixels() < 1100.0; }

} // namespace zelvor
