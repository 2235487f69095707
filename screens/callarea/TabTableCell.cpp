/*
 * Lets the user switch between two views by turning a change of segment into one of two
 * notifications. The cell does not switch anything itself; Setup gives it the titles and the
 * selection, and observers act on what it posts.
 */
#include "screens/callarea/TabTableCell.h"

#include "foundation/NotificationNames.h"
#include "platform/base/BindWeak.h"
#include "platform/ui/UISegmentedControl.h"
#include "screens/MakeOutlet.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"

namespace zelvor {

TabTableCell::TabTableCell() : UITableViewCell(CallAreaTexts::CellIdTab) {}

std::shared_ptr<TabTableCell> TabTableCell::Create() {
  auto cell = std::make_shared<TabTableCell>();
  cell->SetFrame(platform::CGRect::Make(0, 0, 320, 49));
  cell->segSegmentedControl = MakeOutlet<platform::UISegmentedControl>(
      "segSegmentedControl", platform::CGRect::Make(10, 10, 300, 29), cell);
  // Attached after the control is created, and weakly, so that the control the cell owns does not
  // in turn keep the cell alive.
  cell->segSegmentedControl->AddTarget(
      platform::BindWeak(cell, &TabTableCell::OnSegmentedControlValueChanged),
      platform::UIControlEventValueChanged);
  return cell;
}

void TabTableCell::ReleaseDesignerOutlets() { ReleaseOutlets(segSegmentedControl); }

void TabTableCell::Setup(int selected) {
  // Any other value replaces both titles and returns early, leaving the selected segment as it
  // was.
  if (selected != 0 && selected != 1) {
    const std::string fallback = CallAreaSupport::Text(CallAreaTexts::FallbackKey);
    segSegmentedControl->SetTitle(fallback, 0);
    segSegmentedControl->SetTitle(fallback, 1);
    return;
  }
  segSegmentedControl->SetTitle(CallAreaSupport::Text(CallAreaTexts::StoredTabKey), 0);
  segSegmentedControl->SetTitle(CallAreaSupport::Text(CallAreaTexts::CurrentTabKey), 1);
  segSegmentedControl->SetSelectedSegmentIndex(selected);
}

void TabTableCell::OnSegmentedControlValueChanged() {
  // Index 0 posts the first-tab notification and any other index the second, matching the order of
  // the titles in Setup.
  const char* name = segSegmentedControl->SelectedSegmentIndex() != 0
                         ? NotificationNames::SecondTabSelectedNotification
                         : NotificationNames::FirstTabSelectedNotification;
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(name, this);
}

} // namespace zelvor
