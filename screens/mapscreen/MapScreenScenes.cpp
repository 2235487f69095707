/*
 * Fills the main storyboard with what the map screen needs to be made by name: its own scene, the
 * navigation scene that starts the app, the member prompt and three segues. Screens come from
 * makers handed over as lambdas, and both map scenes end in the same maker, so they yield the same
 * variant of the screen.
 */
#include "screens/mapscreen/MapScreenScenes.h"

#include "platform/base/NSObject.h"
#include "platform/ui/UIStoryboard.h"
#include "screens/info/InfoViewController.h"
#include "screens/info/RegisterMobileController.h"
#include "screens/mapscreen/MainViewController.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "screens/mapscreen/MemberViewController.h"

namespace zelvor {

void MapScreenScenes::Register(ScreenMaker makeScreen) {
  using platform::ClassRegistry;
  auto& storyboard = platform::UIStoryboard::Main();

  // Filled in before the scene's lambda copies it, so the copy can be called without a test.
  if (!makeScreen) {
    makeScreen = [] { return std::make_shared<MainViewController>(); };
  }
  ClassRegistry::Register<MainViewController>(MainViewController::ClassName);
  // The map fills the screen up to the status bar: no navigation bar.
  storyboard.RegisterScene(MainViewController::ClassName,
                           [makeScreen]() -> std::shared_ptr<platform::UIViewController> {
                             auto screen = makeScreen();
                             screen->SetHidesNavigationBar(true);
                             return screen;
                           });
  // Goes back through the storyboard instead of calling makeScreen, so that this screen too gets
  // its navigation bar hidden by the maker above.
  storyboard.RegisterScene(NavigationScene, [] {
    return platform::UIStoryboard::Main().InstantiateViewController(MainViewController::ClassName);
  });
  storyboard.SetEmbeddedInNavigation(NavigationScene, true);
  storyboard.SetInitialScene(NavigationScene);

  ClassRegistry::Register<MemberViewController>(MemberViewController::ClassName);
  storyboard.RegisterScene(MemberViewController::ClassName,
                           [] { return std::make_shared<MemberViewController>(); });
  storyboard.RegisterSegue(MapScreenTexts::MemberSegueId, MemberViewController::ClassName);
  storyboard.RegisterSegue(MapScreenTexts::InfoOverSegueId, InfoViewController::ClassName,
                           platform::UIStoryboardSegueKind::Push);
  storyboard.RegisterSegue(MapScreenTexts::RegisterMobileSegueId,
                           RegisterMobileController::ClassName,
                           platform::UIStoryboardSegueKind::Push);
}

} // namespace zelvor
