/*
 * Ties the class names and segue identifiers of the call-area screens to the code that builds
 * them. Register fills two tables: the class registry, which maps names to types or factories, and
 * the main storyboard, which holds scenes and the segues between them. It has to run before a
 * scene or segue is asked for by name.
 */
#include "screens/emergency/CallAreaScenes.h"

#include "platform/base/NSObject.h"
#include "platform/ui/UIStoryboard.h"
#include "screens/emergency/ButtonTableCell.h"
#include "screens/emergency/CallAreaTexts.h"
#include "screens/emergency/ConfirmDeleteViewController.h"
#include "screens/emergency/DirectionInfoTableCell.h"
#include "screens/emergency/ReadInfoTableCell.h"
#include "screens/emergency/SmallInfoButtonTableCell.h"
#include "screens/emergency/SmallInfoTableCell.h"
#include "screens/emergency/SmallTextTableCell.h"
#include "screens/emergency/TabTableCell.h"
#include "screens/emergency/TopInfoDoubleTableCell.h"
#include "screens/emergency/TopInfoSpinnerTableCell.h"
#include "screens/emergency/TopInfoTableCell.h"
#include "screens/emergency/ZelvorTableViewSource.h"
#include "screens/emergency/ZelvorViewController.h"
#include "screens/info/InfoViewController.h"

namespace zelvor {
namespace {

// A cell type needs a static ClassName and a static Create; the registry gets a factory that calls
// Create, unlike the screens below, which are registered by type.
template <class Cell> void RegisterCell() {
  platform::ClassRegistry::Register(Cell::ClassName, [] { return Cell::Create(); });
}

} // namespace

void CallAreaScenes::Register() {
  using platform::ClassRegistry;
  // Held by reference, so the registrations land in the shared storyboard and not in a copy.
  auto& storyboard = platform::UIStoryboard::Main();

  ClassRegistry::Register<ZelvorViewController>(ZelvorViewController::ClassName);
  // The factory makes a new screen on each call, owned by a shared pointer.
  storyboard.RegisterScene(ZelvorViewController::ClassName,
                           [] { return std::make_shared<ZelvorViewController>(); });
  // Pushed screens go onto the call-area screen's own navigation stack.
  storyboard.SetEmbeddedInNavigation(ZelvorViewController::ClassName, true);
  storyboard.RegisterSegue(CallAreaTexts::InfoSegueId, InfoViewController::ClassName,
                           platform::UIStoryboardSegueKind::Push);

  ClassRegistry::Register<ConfirmDeleteViewController>(ConfirmDeleteViewController::ClassName);
  storyboard.RegisterScene(ConfirmDeleteViewController::ClassName,
                           [] { return std::make_shared<ConfirmDeleteViewController>(); });
  // The identifier is the same constant the call-area screen passes to PerformSegueWithIdentifier,
  // so both sides change together.
  storyboard.RegisterSegue(CallAreaTexts::ConfirmDeleteSegueId,
                           ConfirmDeleteViewController::ClassName,
                           platform::UIStoryboardSegueKind::Push);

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
