/*
 * Renders one line of text with an icon from the positions held in the hub. SetType does all the
 * work: it remembers the kind, subscribes to the event that can change the line, picks the image
 * and words, and shows them. A location update or a time tick leads back into SetType with the
 * stored kind, so a refresh takes the same path as the first set-up. The hub is kept as a plain
 * pointer and must outlive the cell's use of it. Labels are changed on the main thread.
 */
#include "screens/callarea/SmallInfoTableCell.h"

#include "core/DateTime.h"
#include "foundation/AppDelegate.h"
#include "foundation/BearingHelper.h"
#include "foundation/MapHelper.h"
#include "foundation/NotificationNames.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainQueue.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "screens/EmergencyTexts.h"
#include "screens/MakeOutlet.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace zelvor {
namespace {

using T = CallAreaTexts;
using K = SmallInfoKind;

// Formats without decimals, so 12.6 becomes "13".
std::string Whole(double value) { return fmt::format("{:.0f}", value); }

} // namespace

SmallInfoTableCell::SmallInfoTableCell() : UITableViewCell(CallAreaTexts::CellIdSmallInfo) {}

SmallInfoTableCell::~SmallInfoTableCell() {
  CallAreaSupport::StopObserving(LocationObserver);
  CallAreaSupport::StopObserving(TickObserver);
}

std::shared_ptr<SmallInfoTableCell> SmallInfoTableCell::Create() {
  using platform::CGRect;
  auto cell = std::make_shared<SmallInfoTableCell>();
  cell->SetFrame(CGRect::Make(0, 0, 320, 33));
  cell->imgImage = MakeOutlet<platform::UIImageView>("imgImage", CGRect::Make(10, 4, 25, 25), cell);
  // Two lines fit the row: a value that is not known yet says why beside its caption.
  cell->labLabel = MakeOutlet<platform::UILabel>("labLabel", CGRect::Make(45, 1, 265, 32), cell);
  cell->labLabel->SetFont(platform::UIFont::SystemFontOfSize(13.0));
  cell->labLabel->SetNumberOfLines(2);
  cell->labLabelFlash =
      MakeOutlet<platform::UILabel>("labLabelFlash", CGRect::Make(45, 4, 265, 25), cell);
  return cell;
}

void SmallInfoTableCell::ReleaseDesignerOutlets() {
  ReleaseOutlets(imgImage, labLabel, labLabelFlash);
}

// Must run before the line can refresh itself: it sets the hub pointer and the kind that the event
// handlers read. It may be called again on a reused cell with another kind.
void SmallInfoTableCell::SetType(AppDelegate& hub, SmallInfoKind kind) {
  hub_ = &hub;
  type_ = kind;
  const char* image = nullptr;
  // The dimmed default for the icon; the two rough-accuracy cases raise it to 1.0, so that a poor
  // accuracy stands out.
  double alpha = 0.4;
  std::string text;
  // Subscribes by the kind the row was set up with. The accuracy and age of a stored position
  // differ here: the age changes with time alone, while the stored accuracy needs no event. A
  // subscription made for an earlier kind is not ended here, which is why the handlers check the
  // kind again.
  switch (kind) {
  case K::CurrentRoughAccuracy:
  case K::CurrentGoodAccuracy:
  case K::Distance:
    // Reached again on each refresh, because the handler calls SetType; the same token is passed
    // each time.
    CallAreaSupport::ObserveOnce(LocationObserver, NotificationNames::LocationUpdatedNotification,
                                 platform::BindWeak(this, &SmallInfoTableCell::OnLocationUpdated));
    break;
  case K::StoredAge:
    CallAreaSupport::ObserveOnce(TickObserver, NotificationNames::TimeTickNotification,
                                 platform::BindWeak(this, &SmallInfoTableCell::OnTimeTick));
    break;
  default:
    break;
  }
  // Chooses by the shown variant, not by the stored kind. type_ keeps the set-up kind, so the next
  // fix is judged afresh and the row can change between good and rough either way.
  switch (ShownKind(kind)) {
  case K::CurrentRoughAccuracy:
    image = T::RoughAccuracyImageName;
    alpha = 1.0;
    text = CurrentAccuracyText(CallAreaSupport::Text(T::CurrentRoughAccuracyKey));
    break;
  case K::CurrentGoodAccuracy:
    image = T::GoodAccuracyImageName;
    text = CurrentAccuracyText(CallAreaSupport::Text(T::CurrentGoodAccuracyKey));
    break;
  case K::StoredRoughAccuracy:
    image = T::RoughAccuracyImageName;
    alpha = 1.0;
    text = AccuracyText(CallAreaSupport::Text(T::StoredRoughAccuracyKey), *hub_->StoredPosition);
    break;
  case K::StoredGoodAccuracy:
    image = T::GoodAccuracyImageName;
    text = AccuracyText(CallAreaSupport::Text(T::StoredGoodAccuracyKey), *hub_->StoredPosition);
    break;
  case K::StoredAge:
    image = T::StoredAgeImageName;
    text = AgeText(CallAreaSupport::Text(T::StoredAgeKey));
    break;
  case K::Distance:
    image = T::DistanceImageName;
    text = DistanceText(CallAreaSupport::Text(T::DistanceLabelKey));
    break;
  default:
    // A reused cell may still carry the icon of an earlier kind, so it is cleared. The return is
    // needed because no image name has been chosen for the code below.
    imgImage->SetImage(nullptr);
    CallAreaSupport::ShowText(ShownText, CallAreaSupport::Text(T::FallbackKey), labLabel);
    return;
  }
  imgImage->SetImage(platform::UIImage::ImageNamed(image));
  imgImage->SetAlpha(alpha);
  CallAreaSupport::ShowText(ShownText, text, labLabel);
}

// In the current tab the row's variant follows the stored position's class, which says nothing
// of the current fix: once there is one, its own class chooses between "good" and "rough", and
// only a fix within the limit is called good.
SmallInfoKind SmallInfoTableCell::ShownKind(SmallInfoKind kind) const {
  // Kinds other than the two current-accuracy ones pass through unchanged, and so do those two
  // before the first fix. For example, a row set up as CurrentRoughAccuracy shows
  // CurrentGoodAccuracy once the hub's class is Good; any other class gives the rough variant.
  if ((kind != K::CurrentRoughAccuracy && kind != K::CurrentGoodAccuracy) ||
      !hub_->HasCurrentPosition) {
    return kind;
  }
  return hub_->CurrentAccuracyClass == AccuracyClass::Good ? K::CurrentGoodAccuracy
                                                           : K::CurrentRoughAccuracy;
}

void SmallInfoTableCell::OnLocationUpdated() {
  // A cell reused from Distance to StoredAge can still hear location updates; this check makes it
  // ignore them.
  if (type_ == K::CurrentRoughAccuracy || type_ == K::CurrentGoodAccuracy || type_ == K::Distance) {
    SetType(*hub_, type_);
  }
}

void SmallInfoTableCell::OnTimeTick() {
  // The tick comes from the screen's timer thread; the line changes on the main thread.
  platform::MainQueue::RunOrPost(platform::BindWeak(this, [](SmallInfoTableCell& self) {
    // Checked when the call runs, not when the tick arrives: the cell may have been given another
    // kind while the call was queued.
    if (self.type_ == K::StoredAge) {
      self.SetType(*self.hub_, K::StoredAge);
    }
  }));
}

// Joins the opening, the rounded accuracy and the metres unit; an accuracy of 12.4 is shown as 12.
// The caller must make sure that the position is a real one.
std::string SmallInfoTableCell::AccuracyText(const std::string& opening,
                                             const PositionInfo& position) const {
  return opening + EmergencyTexts::WordSeparator + Whole(position.Accuracy()) +
         CallAreaSupport::Text(T::MetresUnitKey);
}

// Before the first fix the current position is the empty record: its 0 m would read as a perfect
// fix.
std::string SmallInfoTableCell::CurrentAccuracyText(const std::string& opening) const {
  if (!hub_->HasCurrentPosition) {
    return UnknownText(opening);
  }
  return AccuracyText(opening, *hub_->CurrentPosition);
}

std::string SmallInfoTableCell::UnknownText(const std::string& opening) {
  return opening + EmergencyTexts::WordSeparator + CallAreaSupport::Text(T::PositionUnknownKey);
}

std::string SmallInfoTableCell::DistanceText(const std::string& opening) const {
  // Before the first fix the current position is the empty record at 0, 0: no distance from it
  // means anything.
  if (!hub_->HasCurrentPosition) {
    return UnknownText(opening);
  }
  const std::string sep = EmergencyTexts::WordSeparator;
  const PositionInfo& cur = *hub_->CurrentPosition;
  const PositionInfo& sto = *hub_->StoredPosition;
  // Halfway goes to the even neighbour under the default rounding mode.
  const double d = std::nearbyint(
      MapHelper::Distance(cur.Latitude(), cur.Longitude(), sto.Latitude(), sto.Longitude()));
  // The rounded distance decides, so the line never shows 0 metres: 0.4 rounds to 0 and gives the
  // arrived text, while 0.6 rounds to 1 and gives a distance with a direction. The bearing is
  // worked out just for the second case, since two points that coincide have no direction between
  // them.
  if (d > 0) {
    const double bearing =
        BearingHelper::Bearing(cur.Latitude(), cur.Longitude(), sto.Latitude(), sto.Longitude());
    return DirectionText(opening + sep + Whole(d) + CallAreaSupport::Text(T::MetresUnitKey) + sep,
                         bearing);
  }
  return opening + sep + CallAreaSupport::Text(T::ArrivedKey);
}

// Appends the words for one of eight sectors, numbered clockwise from north: 0 is north, 2 east, 4
// south and 6 west. Odd sectors join the two neighbouring words, north or south first, and end
// with a separator; sector 3 gives south, then east.
std::string SmallInfoTableCell::DirectionText(const std::string& text, double bearing) {
  const std::string sep = EmergencyTexts::WordSeparator;
  const auto word = [](const char* key) { return CallAreaSupport::Text(key); };
  switch (BearingHelper::Sector(bearing)) {
  case 4:
    return text + word(EmergencyTexts::SouthWordKey);
  case 5:
    return text + word(EmergencyTexts::SouthWordKey) + sep + word(EmergencyTexts::WestWordKey) +
           sep;
  case 6:
    return text + word(EmergencyTexts::WestWordKey);
  case 7:
    return text + word(EmergencyTexts::NorthWordKey) + sep + word(EmergencyTexts::WestWordKey) +
           sep;
  case 0:
    return text + word(EmergencyTexts::NorthWordKey);
  case 1:
    return text + word(EmergencyTexts::NorthWordKey) + sep + word(EmergencyTexts::EastWordKey) +
           sep;
  case 2:
    return text + word(EmergencyTexts::EastWordKey);
  case 3:
    return text + word(EmergencyTexts::SouthWordKey) + sep + word(EmergencyTexts::EastWordKey) +
           sep;
  // A sector outside 0 to 7 still yields a line, with the placeholder in place of the direction.
  default:
    return text + word(T::FallbackKey);
  }
}

std::string SmallInfoTableCell::AgeText(const std::string& opening) const {
  // Integer division drops what is left below a minute. The remainders keep each unit within the
  // next larger one: a span of 1565 minutes gives 1 day, 26 % 24 = 2 hours and 1565 % 60 = 5
  // minutes.
  const std::int64_t span = core::DateTime::TicksSince(hub_->StoredPosition->Timestamp);
  const std::int64_t days = span / core::DateTime::TicksPerDay;
  const std::int64_t hours = span / core::DateTime::TicksPerHour % 24;
  const std::int64_t minutes = span / core::DateTime::TicksPerMinute % 60;
  const std::string sep = EmergencyTexts::WordSeparator;
  std::string text = opening + sep;
  // An age of 59 seconds has zero in all three units and would leave a sentence without a number,
  // so it gets its own wording.
  if (days == 0 && hours == 0 && minutes == 0) {
    return text + CallAreaSupport::Text(T::JustNowKey);
  }
  text += sep + CallAreaSupport::Text(T::AgeIntroKey) + sep;
  // Units at zero are left out: 1 day, 0 hours and 5 minutes reads as days and minutes. The calls
  // below set the order, from largest to smallest.
  const auto add = [&](std::int64_t value, const char* unitKey) {
    if (value > 0) {
      text += std::to_string(value) + CallAreaSupport::Text(unitKey) + sep;
    }
  };
  add(days, T::DaysUnitKey);
  add(hours, T::HoursUnitKey);
  add(minutes, T::MinutesUnitKey);
  return text + CallAreaSupport::Text(T::AgeOutroKey);
}

void SmallInfoTableCell::WillRemoveSubview(platform::UIView& subview) {
  UITableViewCell::WillRemoveSubview(subview);
  // Losing any one of the three outlets ends both subscriptions, so that no event redraws a row
  // whose views are being taken apart. Other subviews do not matter.
  if (!CallAreaSupport::IsOutlet(subview, {imgImage.get(), labLabel.get(), labLabelFlash.get()})) {
    return;
  }
  // Both: a reused cell may have observed for an earlier kind.
  CallAreaSupport::StopObserving(LocationObserver);
  CallAreaSupport::StopObserving(TickObserver);
}

} // namespace zelvor
