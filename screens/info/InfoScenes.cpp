/*
 * Tells the platform how to build the information screens and how to move between them. Each
 * screen's class and scene factory are registered under the same class name, and a segue names its
 * destination by that name. It has to run before InfoViewController performs either of its segues.
 */
#include "screens/info/InfoScenes.h"

#include "platform/base/NSObject.h"
#include "platform/ui/UIStoryboard.h"
#include "screens/WithoutNavigationBar.h"
#include "screens/info/DeveloperViewController.h"
#include "screens/info/InfoViewController.h"
#include "screens/info/LegalInfoViewController.h"
#include "screens/info/RegisterMobileController.h"

namespace zelvor {

void InfoScenes::Register() {
  using platform::ClassRegistry;
  auto& storyboard = platform::UIStoryboard::Main();

  ClassRegistry::Register<InfoViewController>(InfoViewController::ClassName);
  // A factory rather than an instance: each call makes a new controller, so whatever must outlast
  // a visit has to live outside the screen, as the newsletter state does in the hub.
  storyboard.RegisterScene(InfoViewController::ClassName,
                           [] { return std::make_shared<InfoViewController>(); });

  // Gets a scene but no segue here, since the screens that lead to it register their own.
  ClassRegistry::Register<RegisterMobileController>(RegisterMobileController::ClassName);
  storyboard.RegisterScene(RegisterMobileController::ClassName,
                           [] { return WithoutNavigationBar<RegisterMobileController>(); });

  // Reached from the information screen's navigation bar; its back button pops it.
  ClassRegistry::Register<LegalInfoViewController>(LegalInfoViewController::ClassName);
  storyboard.RegisterScene(LegalInfoViewController::ClassName,
                           [] { return WithoutNavigationBar<LegalInfoViewController>(); });
  storyboard.RegisterSegue(InfoViewController::LegalSegueId, LegalInfoViewController::ClassName,
                           platform::UIStoryboardSegueKind::Push);

  ClassRegistry::Register<DeveloperViewController>(DeveloperViewController::ClassName);
  // Made without the WithoutNavigationBar wrapper, unlike the legal screen: this controller
  // applies a navigation bar image in ViewDidLoad.
  storyboard.RegisterScene(DeveloperViewController::ClassName,
                           [] { return std::make_shared<DeveloperViewController>(); });
  storyboard.RegisterSegue(InfoViewController::ReceptionSegueId, DeveloperViewController::ClassName,
                           platform::UIStoryboardSegueKind::Push);
}

} // namespace zelvor
