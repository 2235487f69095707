#include "screens/callarea/DirectionInfoTableCell.h"

#include "foundation/AppDelegate.h"
#include "foundation/BearingHelper.h"
#include "foundation/MapHelper.h"
#include "foundation/NotificationNames.h"
#include "platform/base/BindWeak.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "screens/MakeOutlet.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"

#include <algorithm>

namespace zelvor {

DirectionInfoTableCell::DirectionInfoTableCell()
    : UITableViewCell(CallAreaTexts::CellIdDirectionInfo) {}

DirectionInfoTableCell::~DirectionInfoTableCell() {
  CallAreaSupport::StopObserving(LocationObserver);
  CallAreaSupport::StopObserving(HeadingObserver);
}

std::shared_ptr<DirectionInfoTableCell> DirectionInfoTableCell::Create() {
  using platform::CGRect;
  auto cell = std::make_shared<DirectionInfoTableCell>();
  cell->SetFrame(CGRect::Make(0, 0, 320, 160));
  cell->labLabel =
      MakeOutlet<platform::UILabel>("labLabel", CGRect::Make(10, 5, 300, LabelHeight), cell);
  // A direction not known yet says why over the images' place, which is empty then.
  cell->labLabel->SetNumberOfLines(0);
  cell->imgCheck =
      MakeOutlet<platform::UIImageView>("imgCheck", CGRect::Make(110, 30, 100, 100), cell);
  cell->imgImage =
      MakeOutlet<platform::UIImageView>("imgImage", CGRect::Make(110, 30, 100, 100), cell);
  cell->imgCheck->SetImage(platform::UIImage::ImageNamed(CallAreaTexts::ArrivedImageName));
  cell->imgImage->SetImage(platform::UIImage::ImageNamed(CallAreaTexts::DirectionArrowImageName));
  cell->imgTemp = MakeOutlet<platform::UIImageView>("imgTemp", CGRect::Make(10, 30, 60, 60), cell);
  cell->imgTemp2 =
      MakeOutlet<platform::UIImageView>("imgTemp2", CGRect::Make(250, 30, 60, 60), cell);
  return cell;
}

void DirectionInfoTableCell::ReleaseDesignerOutlets() {
  ReleaseOutlets(imgCheck, imgImage, imgTemp, imgTemp2, labLabel);
}

void DirectionInfoTableCell::Setup(AppDelegate& hub, bool fallback) {
  hub_ = &hub;
  if (!LocationObserver && !HeadingObserver) {
    CallAreaSupport::ObserveOnce(
        LocationObserver, NotificationNames::LocationUpdatedNotification,
        platform::BindWeak(this, &DirectionInfoTableCell::OnLocationUpdated));
    CallAreaSupport::ObserveOnce(
        HeadingObserver, NotificationNames::HeadingUpdatedNotification,
        platform::BindWeak(this, &DirectionInfoTableCell::OnHeadingUpdated));
  }
  fallback_ = fallback;
  imgTemp->SetHidden(true);
  imgTemp2->SetHidden(true);
  // Set up as an update would show it: a cell set up again (a tab switch, a reload) would
  // otherwise show the arrival mark until the next fix or heading.
  UpdateWhenKnown();
}

void DirectionInfoTableCell::ShowLabel() {
  SetLabelText(CallAreaSupport::Text(fallback_ ? CallAreaTexts::FallbackKey
                                               : CallAreaTexts::DirectionLabelKey));
}

void DirectionInfoTableCell::SetLabelText(const std::string& text) {
  labLabel->SetText(text);
  const platform::CGRect frame = labLabel->Frame();
  labLabel->SetFrame(platform::CGRect::Make(
      frame.Origin.X, frame.Origin.Y, frame.Width(),
      std::max(LabelHeight, labLabel->SizeThatFits({frame.Width(), 0.0}).Height)));
}

// Before the first fix neither the arrow nor the arrival mark may show: the mark would tell a
// person in need that they are where they stored their position.
bool DirectionInfoTableCell::ShowUnknownBeforeFix() {
  if (hub_->HasCurrentPosition) {
    return false;
  }
  imgCheck->SetHidden(true);
  imgImage->SetHidden(true);
  SetLabelText(CallAreaSupport::PositionUnknownText(CallAreaTexts::DirectionLabelKey));
  return true;
}

void DirectionInfoTableCell::OnLocationUpdated() { UpdateWhenKnown(); }

void DirectionInfoTableCell::OnHeadingUpdated() { UpdateWhenKnown(); }

void DirectionInfoTableCell::UpdateWhenKnown() {
  if (ShowUnknownBeforeFix()) {
    return;
  }
  ShowLabel();
  if (hub_->HasHeading) {
    UpdateDirection();
    return;
  }
  // The heading has never come, so the arrow cannot point. Arriving needs no compass; short of
  // it the arrival mark would tell the person they are at the stored position.
  const bool arrived = HasArrived();
  imgCheck->SetHidden(!arrived);
  imgImage->SetHidden(true);
  if (!arrived && !fallback_) {
    SetLabelText(CallAreaSupport::Text(CallAreaTexts::DirectionLabelKey) +
                 CallAreaTexts::LabelSeparator +
                 CallAreaSupport::Text(CallAreaTexts::HeadingUnknownKey));
  }
}

bool DirectionInfoTableCell::HasArrived() const {
  const PositionInfo& cur = *hub_->CurrentPosition;
  const PositionInfo& sto = *hub_->StoredPosition;
  const double d =
      MapHelper::Distance(cur.Latitude(), cur.Longitude(), sto.Latitude(), sto.Longitude());
  // A distance that is not a number is no arrival.
  return d <= hub_->ArrivalDistance;
}

void DirectionInfoTableCell::UpdateDirection() {
  const PositionInfo& cur = *hub_->CurrentPosition;
  const PositionInfo& sto = *hub_->StoredPosition;
  // The bearing relative to where the device points.
  const double angle = BearingHelper::DegToRad(BearingHelper::Bearing(
                           cur.Latitude(), cur.Longitude(), sto.Latitude(), sto.Longitude())) +
                       hub_->HeadingRadians.load();
  if (!HasArrived()) {
    imgCheck->SetHidden(true);
    imgImage->SetHidden(false);
    imgImage->SetTransform(platform::CGAffineTransform::MakeRotation(static_cast<float>(angle)));
  } else {
    imgCheck->SetHidden(false);
    imgImage->SetHidden(true);
  }
}

void DirectionInfoTableCell::WillRemoveSubview(platform::UIView& subview) {
  UITableViewCell::WillRemoveSubview(subview);
  if (!CallAreaSupport::IsOutlet(subview, {imgCheck.get(), imgImage.get(), imgTemp.get(),
                                           imgTemp2.get(), labLabel.get()})) {
    return;
  }
  CallAreaSupport::StopObserving(LocationObserver);
  CallAreaSupport::StopObserving(HeadingObserver);
}

} // namespace zelvor
