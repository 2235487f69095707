#include "app/InterfaceDescription.h"

#include "platform/base/NSObject.h"
#include "platform/ui/UIStoryboard.h"
#include "screens/emergency/MainViewController.h"
#include "screens/emergency/MapScreenTexts.h"
#include "screens/info/MemberViewController.h"

namespace zelvor {

void InterfaceDescription::Register() {
  platform::ClassRegistry::Register<MainViewController>(MainViewController::ClassName);
  auto& storyboard = platform::UIStoryboard::Main();
  storyboard.RegisterScene(MainViewController::ClassName,
                           [] { return std::make_shared<MainViewController>(); });
  storyboard.SetInitialScene(MainViewController::ClassName);

  platform::ClassRegistry::Register<MemberViewController>(MemberViewController::ClassName);
  storyboard.RegisterScene(MemberViewController::ClassName,
                           [] { return std::make_shared<MemberViewController>(); });
  storyboard.RegisterSegue(MapScreenTexts::MemberSegueId, MemberViewController::ClassName);
}

} // namespace zelvor
