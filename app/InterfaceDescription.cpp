#include "app/InterfaceDescription.h"

#include "platform/base/NSObject.h"
#include "platform/ui/UIStoryboard.h"
#include "screens/emergency/MainViewController.h"

namespace zelvor {

void InterfaceDescription::Register() {
  platform::ClassRegistry::Register<MainViewController>(MainViewController::ClassName);
  auto& storyboard = platform::UIStoryboard::Main();
  storyboard.RegisterScene(MainViewController::ClassName,
                           [] { return std::make_shared<MainViewController>(); });
  storyboard.SetInitialScene(MainViewController::ClassName);
}

} // namespace zelvor
