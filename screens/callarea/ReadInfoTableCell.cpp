#include "screens/callarea/ReadInfoTableCell.h"

#include "foundation/AppDelegate.h"
#include "foundation/NotificationNames.h"
#include "platform/base/BindWeak.h"
#include "platform/ui/UILabel.h"
#include "screens/EmergencyTexts.h"
#include "screens/MakeOutlet.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"

namespace zelvor {

ReadInfoTableCell::ReadInfoTableCell() : UITableViewCell(CallAreaTexts::CellIdReadInfo) {}

ReadInfoTableCell::~ReadInfoTableCell() { CallAreaSupport::StopObserving(LocationObserver); }

std::shared_ptr<ReadInfoTableCell> ReadInfoTableCell::Create() {
  using platform::CGRect;
  auto cell = std::make_shared<ReadInfoTableCell>();
  cell->SetFrame(CGRect::Make(0, 0, 320, 160));
  cell->labHeader = MakeOutlet<platform::UILabel>("labHeader", CGRect::Make(10, 5, 300, 20), cell);
  // The sentence is read out to an operator: it wraps, whole, over four lines, which hold the
  // longest coordinates; the shortest row it stands in ends just below them.
  cell->labLabel = MakeOutlet<platform::UILabel>("labLabel", CGRect::Make(10, 30, 300, 100), cell);
  cell->labLabel->SetNumberOfLines(0);
  cell->labLabelFlash =
      MakeOutlet<platform::UILabel>("labLabelFlash", CGRect::Make(10, 30, 300, 100), cell);
  return cell;
}

void ReadInfoTableCell::ReleaseDesignerOutlets() {
  ReleaseOutlets(labHeader, labLabel, labLabelFlash);
}

void ReadInfoTableCell::Setup(AppDelegate& hub, CellPosition type) {
  hub_ = &hub;
  CallAreaSupport::ObserveOnce(LocationObserver, NotificationNames::LocationUpdatedNotification,
                               platform::BindWeak(this, &ReadInfoTableCell::OnLocationUpdated));
  if (type == CellPosition::Current || type == CellPosition::Stored) {
    SetType(type);
    return;
  }
  // Forget the type of an earlier set-up, so that a fix does not cover the placeholder.
  type_ = CellPosition::None;
  labHeader->SetText(CallAreaSupport::Text(CallAreaTexts::FallbackKey));
  labLabel->SetText("");
  labLabelFlash->SetText("");
}

void ReadInfoTableCell::SetType(CellPosition type) {
  type_ = type;
  if (type == CellPosition::None) {
    return;
  }
  labHeader->SetText(CallAreaSupport::Text(CallAreaTexts::ReadInfoHeaderKey) +
                     CallAreaTexts::LabelSeparator);
  // Before the first fix the current position is the empty record, which has no coordinates to
  // read out: no quoted sentence, only that the position is not known yet.
  if (type == CellPosition::Current && !hub_->HasCurrentPosition) {
    CallAreaSupport::ShowText(
        ShownText, CallAreaSupport::PositionUnknownText(CallAreaTexts::ReadCurrentKey), labLabel);
    return;
  }
  const PositionInfo& p =
      type == CellPosition::Current ? *hub_->CurrentPosition : *hub_->StoredPosition;
  const std::string sentence =
      std::string(CallAreaTexts::QuoteMark) +
      CallAreaSupport::Text(type == CellPosition::Current ? CallAreaTexts::ReadCurrentKey
                                                          : CallAreaTexts::ReadStoredKey) +
      EmergencyTexts::WordSeparator + CallAreaSupport::Text(CallAreaTexts::ReadIntroKey) +
      CallAreaTexts::LabelSeparator + CallAreaSupport::CoordinateReadout(p) +
      CallAreaTexts::QuoteMark;
  CallAreaSupport::ShowText(ShownText, sentence, labLabel);
}

void ReadInfoTableCell::OnLocationUpdated() {
  if (type_ != CellPosition::None) {
    SetType(type_);
  }
}

void ReadInfoTableCell::WillRemoveSubview(platform::UIView& subview) {
  UITableViewCell::WillRemoveSubview(subview);
  if (CallAreaSupport::IsOutlet(subview, {labHeader.get(), labLabel.get(), labLabelFlash.get()})) {
    CallAreaSupport::StopObserving(LocationObserver);
  }
}

} // namespace zelvor
