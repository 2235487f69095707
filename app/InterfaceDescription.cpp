/*
 * Fills the main storyboard and the class registry with the app's screens, so that they can be
 * made by name or reached by a segue. Register ties class names to factories, adds the segues
 * between the screens and makes the map the initial scene. SetFirstScreen replaces that last
 * choice, so it has to come after Register. The extra-service switch is read when the map's
 * factory runs, not when Register does, so turning it on affects the map screens made from then
 * on.
 */
#include "app/InterfaceDescription.h"

#include "foundation/AppDelegate.h"
#include "platform/base/NSObject.h"
#include "platform/ui/UIStoryboard.h"
#include "screens/callarea/CallAreaScenes.h"
#include "screens/mapscreen/MainViewController.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "screens/callarea/ZelvorViewController.h"
#include "screens/info/DeveloperViewController.h"
#include "screens/info/InfoViewController.h"
#include "screens/info/LegalInfoViewController.h"
#include "screens/mapscreen/MemberViewController.h"
#include "screens/info/RegisterMobileController.h"

#include <atomic>

namespace zelvor {
namespace {

constexpr const char* MapNavigationScene = "MapNavigation";

// Written through SetExtraServiceMode and read by the map's factory; being atomic, it may be used
// from different threads without a data race.
std::atomic<bool> extraServiceMode{false};

// The map screen made while the runner's extra-service switch is on.
class ExtraServiceMapScreen : public MainViewController {
public:
  // The hub's flag is set before the base class loads the view, so that whatever the loading runs
  // already finds it on. Nothing here turns the flag off again, and without a hub the view loads
  // as usual.
  void LoadView() override {
    if (AppDelegate* hub = AppDelegate::Current()) {
      hub->IsExtraServiceMode = true;
    }
    MainViewController::LoadView();
  }
};

// Hides the bar before the screen is handed out, so no caller gets it with the bar still to be
// hidden. Screen must be constructible without arguments.
template <class Screen> std::shared_ptr<Screen> WithoutNavigationBar() {
  auto screen = std::make_shared<Screen>();
  screen->SetHidesNavigationBar(true);
  return screen;
}

} // namespace

void InterfaceDescription::Register() {
  // Each screen registered in this method goes into the class registry and the storyboard under
  // the same ClassName; a new screen needs both entries to match the others.
  platform::ClassRegistry::Register<MainViewController>(MainViewController::ClassName);
  auto& storyboard = platform::UIStoryboard::Main();
  // The map fills the screen up to the status bar, and the registration and legal screens have
  // their own back buttons: none of them shows the navigation bar.
  storyboard.RegisterScene(MainViewController::ClassName,
                           []() -> std::shared_ptr<platform::UIViewController> {
                             // The two branches return pointers to different classes, so the
                             // lambda has to spell out their common return type.
                             if (extraServiceMode) {
                               return WithoutNavigationBar<ExtraServiceMapScreen>();
                             }
                             return WithoutNavigationBar<MainViewController>();
                           });
  // The first scene is the map screen's own scene at the head of a navigation stack, so that the
  // screens it leads to are pushed; made by its class name, the map screen stands alone.
  storyboard.RegisterScene(MapNavigationScene, [] {
    // Goes through the map's own scene instead of making the screen directly, so that the hidden
    // bar and the extra-service choice hold here too.
    return platform::UIStoryboard::Main().InstantiateViewController(MainViewController::ClassName);
  });
  storyboard.SetEmbeddedInNavigation(MapNavigationScene, true);
  storyboard.SetInitialScene(MapNavigationScene);

  CallAreaScenes::Register();

  platform::ClassRegistry::Register<MemberViewController>(MemberViewController::ClassName);
  storyboard.RegisterScene(MemberViewController::ClassName,
                           [] { return std::make_shared<MemberViewController>(); });
  // No kind is given, so this segue takes RegisterSegue's default, while the segues registered
  // below ask for a push.
  storyboard.RegisterSegue(MapScreenTexts::MemberSegueId, MemberViewController::ClassName);

  platform::ClassRegistry::Register<InfoViewController>(InfoViewController::ClassName);
  storyboard.RegisterScene(InfoViewController::ClassName,
                           [] { return std::make_shared<InfoViewController>(); });
  storyboard.RegisterSegue(MapScreenTexts::InfoOverSegueId, InfoViewController::ClassName,
                           platform::UIStoryboardSegueKind::Push);

  platform::ClassRegistry::Register<RegisterMobileController>(RegisterMobileController::ClassName);
  storyboard.RegisterScene(RegisterMobileController::ClassName,
                           [] { return WithoutNavigationBar<RegisterMobileController>(); });
  storyboard.RegisterSegue(MapScreenTexts::RegisterMobileSegueId,
                           RegisterMobileController::ClassName,
                           platform::UIStoryboardSegueKind::Push);

  // Reached from the information screen's navigation bar; its back button pops it.
  platform::ClassRegistry::Register<LegalInfoViewController>(LegalInfoViewController::ClassName);
  storyboard.RegisterScene(LegalInfoViewController::ClassName,
                           [] { return WithoutNavigationBar<LegalInfoViewController>(); });
  storyboard.RegisterSegue(InfoViewController::LegalSegueId, LegalInfoViewController::ClassName,
                           platform::UIStoryboardSegueKind::Push);

  platform::ClassRegistry::Register<DeveloperViewController>(DeveloperViewController::ClassName);
  // Made plainly, like the member and information screens: the factory leaves the navigation bar
  // as the class has it.
  storyboard.RegisterScene(DeveloperViewController::ClassName,
                           [] { return std::make_shared<DeveloperViewController>(); });
  storyboard.RegisterSegue(InfoViewController::ReceptionSegueId, DeveloperViewController::ClassName,
                           platform::UIStoryboardSegueKind::Push);
}

// An extra-service map screen made earlier still sets the hub's flag when its view loads, even if
// the switch has gone off since.
void InterfaceDescription::SetExtraServiceMode(bool on) { extraServiceMode = on; }

bool InterfaceDescription::ExtraServiceMode() { return extraServiceMode; }

// CommandLine::Parse checks --first against the same two names, so a name added here must be added
// there as well.
bool InterfaceDescription::SetFirstScreen(const std::string& name) {
  if (name == "map") {
    // The navigation scene, not the map's class name: by its class name the map would start
    // without a stack to push screens on.
    platform::UIStoryboard::Main().SetInitialScene(MapNavigationScene);
  } else if (name == "call-area") {
    platform::UIStoryboard::Main().SetInitialScene(ZelvorViewController::ClassName);
  } else {
    return false;
  }
  return true;
}

} // namespace zelvor
