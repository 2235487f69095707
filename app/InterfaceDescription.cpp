#include "app/InterfaceDescription.h"

#include "foundation/AppDelegate.h"
#include "platform/ui/UIStoryboard.h"
#include "screens/callarea/CallAreaScenes.h"
#include "screens/callarea/ZelvorViewController.h"
#include "screens/info/InfoScenes.h"
#include "screens/mapscreen/MainViewController.h"
#include "screens/mapscreen/MapScreenScenes.h"

#include <atomic>

namespace zelvor {
namespace {

std::atomic<bool> extraServiceMode{false};

// The map screen made while the runner's extra-service switch is on.
class ExtraServiceMapScreen : public MainViewController {
public:
  void LoadView() override {
    if (AppDelegate* hub = AppDelegate::Current()) {
      hub->IsExtraServiceMode = true;
    }
    MainViewController::LoadView();
  }
};

} // namespace

void InterfaceDescription::Register() {
  MapScreenScenes::Register([]() -> std::shared_ptr<MainViewController> {
    if (extraServiceMode) {
      return std::make_shared<ExtraServiceMapScreen>();
    }
    return std::make_shared<MainViewController>();
  });
  CallAreaScenes::Register();
  InfoScenes::Register();
}

void InterfaceDescription::SetExtraServiceMode(bool on) { extraServiceMode = on; }

bool InterfaceDescription::ExtraServiceMode() { return extraServiceMode; }

bool InterfaceDescription::SetFirstScreen(const std::string& name) {
  if (name == "map") {
    platform::UIStoryboard::Main().SetInitialScene(MapScreenScenes::NavigationScene);
  } else if (name == "call-area") {
    platform::UIStoryboard::Main().SetInitialScene(ZelvorViewController::ClassName);
  } else {
    return false;
  }
  return true;
}

} // namespace zelvor
