/*
 * Shows the current or the stored position as wrapped text, read from the hub each time it is
 * drawn. Setup stores the hub and the type, subscribes to location updates and draws the first
 * text; each update then calls Render again with the stored type. The subscription ends when an
 * outlet is removed or the cell is destroyed.
 */
#include "screens/callarea/SmallTextTableCell.h"

#include "foundation/AppDelegate.h"
#include "foundation/NotificationNames.h"
#include "platform/base/BindWeak.h"
#include "platform/ui/UILabel.h"
#include "screens/EmergencyTexts.h"
#include "screens/MakeOutlet.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"

namespace zelvor {

SmallTextTableCell::SmallTextTableCell() : UITableViewCell(CallAreaTexts::CellIdSmallText) {}

SmallTextTableCell::~SmallTextTableCell() { CallAreaSupport::StopObserving(LocationObserver); }

std::shared_ptr<SmallTextTableCell> SmallTextTableCell::Create() {
  using platform::CGRect;
  auto cell = std::make_shared<SmallTextTableCell>();
  cell->SetFrame(CGRect::Make(0, 0, 320, 70));
  cell->labLabel = MakeOutlet<platform::UILabel>("labLabel", CGRect::Make(10, 5, 300, 60), cell);
  // The whole position, on up to three lines of the 70-point row.
  cell->labLabel->SetNumberOfLines(0);
  cell->labLabel->SetFont(platform::UIFont::SystemFontOfSize(13.0));
  cell->labLabelFlash =
      MakeOutlet<platform::UILabel>("labLabelFlash", CGRect::Make(10, 5, 300, 60), cell);
  return cell;
}

void SmallTextTableCell::ReleaseDesignerOutlets() { ReleaseOutlets(labLabel, labLabelFlash); }

// The hub and the type are stored before anything is subscribed or drawn, because Render reads
// both. The hub is not owned and must outlive the cell's use of it.
void SmallTextTableCell::Setup(AppDelegate& hub, CellPosition type) {
  hub_ = &hub;
  Type = type;
  // Subscribes for any type, including those that show the placeholder; Render's own check keeps
  // an update from overwriting it.
  CallAreaSupport::ObserveOnce(LocationObserver, NotificationNames::LocationUpdatedNotification,
                               platform::BindWeak(this, &SmallTextTableCell::OnLocationUpdated));
  if (type == CellPosition::Current || type == CellPosition::Stored) {
    Render();
  } else {
    labLabel->SetText(CallAreaSupport::Text(CallAreaTexts::FallbackKey));
  }
}

// Builds the text from the caption, the intro and the coordinates. It can be called repeatedly, as
// it changes nothing in the hub.
void SmallTextTableCell::Render() {
  // Only the two positions have a text; the placeholder stays for any other type.
  if (Type != CellPosition::Current && Type != CellPosition::Stored) {
    return;
  }
  // Before the first fix the current position is the empty record, which has no coordinates.
  if (Type == CellPosition::Current && !hub_->HasCurrentPosition) {
    CallAreaSupport::ShowText(
        ShownText, CallAreaSupport::PositionUnknownText(CallAreaTexts::PositionCurrentKey),
        labLabel);
    return;
  }
  // A reference into the hub's record, used just within this call; the next update looks the
  // record up again.
  const PositionInfo& p =
      Type == CellPosition::Current ? *hub_->CurrentPosition : *hub_->StoredPosition;
  const std::string text =
      CallAreaSupport::Text(Type == CellPosition::Current ? CallAreaTexts::PositionCurrentKey
                                                          : CallAreaTexts::PositionStoredKey) +
      EmergencyTexts::WordSeparator + CallAreaSupport::Text(CallAreaTexts::PositionIntroKey) +
      CallAreaTexts::LabelSeparator + CallAreaSupport::CoordinateReadout(p);
  CallAreaSupport::ShowText(ShownText, text, labLabel);
}

void SmallTextTableCell::OnLocationUpdated() { Render(); }

void SmallTextTableCell::WillRemoveSubview(platform::UIView& subview) {
  UITableViewCell::WillRemoveSubview(subview);
  // Either label going away is enough to stop, since Render writes to labLabel and must not run on
  // a row being taken apart.
  if (CallAreaSupport::IsOutlet(subview, {labLabel.get(), labLabelFlash.get()})) {
    CallAreaSupport::StopObserving(LocationObserver);
  }
}

} // namespace zelvor
