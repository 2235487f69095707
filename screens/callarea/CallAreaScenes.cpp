/*
 * Enters the call-area screen, the stored-position confirmation, their segues and the table's
 * classes into two registries. ClassRegistry finds a class by its name; the main storyboard finds
 * a scene by name and a segue by identifier. Scenes and segues use the same ClassName constants,
 * which lets UIViewController::PerformSegueWithIdentifier get from a segue identifier to a new
 * controller.
 */
#include "screens/callarea/CallAreaScenes.h"

#include "platform/base/NSObject.h"
#include "platform/ui/UIStoryboard.h"
#include "screens/callarea/ButtonTableCell.h"
#include "screens/callarea/CallAreaTexts.h"
#include "screens/callarea/ConfirmDeleteViewController.h"
#include "screens/callarea/DirectionInfoTableCell.h"
#include "screens/callarea/ReadInfoTableCell.h"
#include "screens/callarea/SmallInfoButtonTableCell.h"
#include "screens/callarea/SmallInfoTableCell.h"
#include "screens/callarea/SmallTextTableCell.h"
#include "screens/callarea/TabTableCell.h"
#include "screens/callarea/TopInfoDoubleTableCell.h"
#include "screens/callarea/TopInfoSpinnerTableCell.h"
#include "screens/callarea/TopInfoTableCell.h"
#include "screens/callarea/ZelvorTableViewSource.h"
#include "screens/callarea/ZelvorViewController.h"
#include "screens/info/InfoViewController.h"

namespace zelvor {
namespace {

// Cell must offer ClassName and a static Create. Going through Create matters: it sets the frame
// and the outlets, and a ButtonTableCell made by its constructor alone would have a null
// btnButton, which Setup dereferences.
template <class Cell> void RegisterCell() {
  platform::ClassRegistry::Register(Cell::ClassName, [] { return Cell::Create(); });
}

} // namespace

void CallAreaScenes::Register() {
  using platform::ClassRegistry;
  auto& storyboard = platform::UIStoryboard::Main();

  ClassRegistry::Register<ZelvorViewController>(ZelvorViewController::ClassName);
  storyboard.RegisterScene(ZelvorViewController::ClassName,
                           [] { return std::make_shared<ZelvorViewController>(); });
  // Pushed screens go onto the call-area screen's own navigation stack.
  storyboard.SetEmbeddedInNavigation(ZelvorViewController::ClassName, true);
  // Only the segue is set up here, so it relies on a scene being registered under
  // InfoViewController's class name.
  storyboard.RegisterSegue(CallAreaTexts::InfoSegueId, InfoViewController::ClassName,
                           platform::UIStoryboardSegueKind::Push);

  ClassRegistry::Register<ConfirmDeleteViewController>(ConfirmDeleteViewController::ClassName);
  storyboard.RegisterScene(ConfirmDeleteViewController::ClassName,
                           [] { return std::make_shared<ConfirmDeleteViewController>(); });
  // A push needs a navigation controller around the performing screen; without one,
  // PerformSegueWithIdentifier presents the confirmation instead.
  storyboard.RegisterSegue(CallAreaTexts::ConfirmDeleteSegueId,
                           ConfirmDeleteViewController::ClassName,
                           platform::UIStoryboardSegueKind::Push);

  // Registered by type, as it has no designer outlets to be built by a Create function here.
  ClassRegistry::Register<ZelvorTableViewSource>(ZelvorTableViewSource::ClassName);
  RegisterCell<TopInfoTableCell>();
  RegisterCell<TopInfoSpinnerTableCell>();
  RegisterCell<TopInfoDoubleTableCell>();
  RegisterCell<SmallTextTableCell>();
  RegisterCell<SmallInfoTableCell>();
  RegisterCell<SmallInfoButtonTableCell>();
  RegisterCell<ButtonTableCell>();
  RegisterCell<ReadInfoTableCell>();
  RegisterCell<TabTableCell>();
  RegisterCell<DirectionInfoTableCell>();
}

} // namespace zelvor
