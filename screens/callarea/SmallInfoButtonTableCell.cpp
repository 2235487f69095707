/*
 * Builds a row with an icon and a button, and turns a tap on the button into a delete request on
 * the notification centre. The cell removes nothing itself: it keeps no state about the position,
 * and whoever observes the request decides what follows.
 */
#include "screens/callarea/SmallInfoButtonTableCell.h"

#include "foundation/NotificationNames.h"
#include "platform/base/BindWeak.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "screens/MakeOutlet.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"

namespace zelvor {

SmallInfoButtonTableCell::SmallInfoButtonTableCell()
    : UITableViewCell(CallAreaTexts::CellIdSmallInfoButton) {}

std::shared_ptr<SmallInfoButtonTableCell> SmallInfoButtonTableCell::Create() {
  auto cell = std::make_shared<SmallInfoButtonTableCell>();
  cell->SetFrame(platform::CGRect::Make(0, 0, 320, 46));
  cell->imgImage =
      MakeOutlet<platform::UIImageView>("imgImage", platform::CGRect::Make(10, 8, 30, 30), cell);
  cell->btnButton =
      MakeOutlet<platform::UIButton>("btnButton", platform::CGRect::Make(50, 5, 260, 36), cell);
  // The button must exist before it gets its target. The weak binding avoids a cycle in which the
  // cell owns the button and the button's handler owns the cell.
  cell->btnButton->AddTarget(platform::BindWeak(cell, &SmallInfoButtonTableCell::OnButtonClicked),
                             platform::UIControlEventTouchUpInside);
  return cell;
}

void SmallInfoButtonTableCell::ReleaseDesignerOutlets() { ReleaseOutlets(btnButton, imgImage); }

// With fallback true the button shows the placeholder title, but its target stays attached, so a
// tap still posts the request.
void SmallInfoButtonTableCell::Setup(bool fallback) {
  btnButton->SetTitle(CallAreaSupport::Text(fallback ? CallAreaTexts::FallbackKey
                                                     : CallAreaTexts::DeleteStoredTitleKey),
                      platform::UIControlStateNormal);
}

void SmallInfoButtonTableCell::OnButtonClicked() {
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::DeleteStoredPositionRequestedNotification, this);
}

} // namespace zelvor
