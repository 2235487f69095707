#include "foundation/DeviceHelper.h"

#include "platform/ui/UIDevice.h"

namespace zelvor {

bool DeviceHelper::IsPad() {
  return platform::UIDevice::CurrentDevice().UserInterfaceIdiom() ==
         platform::UIUserInterfaceIdiom::Pad;
}

} // namespace zelvor
