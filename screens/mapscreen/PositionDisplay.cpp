/*
 * Turns the hub's last fix into label texts and an area name. OnPositionChanged refreshes the
 * coordinate labels for each fix, but starts a reverse geocoding only when the fix is far enough
 * from the one last geocoded. The answer returns through OnReverseGeocoded, which compares it with
 * AreaText before it touches the label. Changes to the area name end in FitAreaName, which resizes
 * its label to the new text. ResetPosition drops both stored fixes, so the next one starts afresh.
 */
#include "screens/mapscreen/PositionDisplay.h"

#include "foundation/AppDelegate.h"
#include "foundation/MapHelper.h"
#include "foundation/TextChangeFlasher.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UILabel.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "screens/mapscreen/PositionWords.h"

#include <algorithm>
#include <fmt/format.h>

namespace zelvor {

// The area label must already have its laid-out frame, since its height here becomes the minimum
// that FitAreaName uses. The height is read from the member labels_, as the parameter has been
// moved from by then.
PositionDisplay::PositionDisplay(AppDelegate& hub, Labels labels,
                                 platform::TextAttributes smallBlue,
                                 platform::TextAttributes largeBlue, std::function<void()> zoomMap)
    : hub_(hub), labels_(std::move(labels)), SmallBlueAttributes(std::move(smallBlue)),
      LargeBlueAttributes(std::move(largeBlue)), zoomMap_(std::move(zoomMap)),
      areaNameHeight_(labels_.labAreaName->Frame().Height()) {}

void PositionDisplay::SetLabel(const std::shared_ptr<platform::UILabel>& label,
                               const std::string& text) {
  label->SetText(text);
  label->SetAccessibilityLabel(text);
}

// Needs a fix in the hub and does nothing without one. LastGeocodedLocation moves only when a
// geocoding is due, so small steps add up: with a RegeocodeDistance of 100, three steps of 40 in
// one direction measure 40, 80 and 120, and the third one triggers.
void PositionDisplay::OnPositionChanged() {
  platform::RequireMainThread("PositionDisplay");
  const auto last = hub_.LastLocation;
  if (!last) {
    return;
  }
  const auto a = last->Coordinate();
  const auto geocoded = hub_.LastGeocodedLocation;
  // With nothing geocoded yet this is 0, 0, which the condition below takes as a reason to geocode
  // at once, whatever the distance.
  const platform::CLLocationCoordinate2D b =
      geocoded ? geocoded->Coordinate() : platform::CLLocationCoordinate2D{};
  UpdatePositionLabels();
  const double distance = MapHelper::Distance(a.Latitude, a.Longitude, b.Latitude, b.Longitude);
  // A distance that is not a number is never greater.
  if (distance > hub_.RegeocodeDistance || (b.Latitude == 0.0 && b.Longitude == 0.0)) {
    // Recorded before the answer is known, so fixes that arrive meanwhile are measured from here
    // and don't each start a request. A failed lookup is therefore not repeated until the position
    // has moved on.
    hub_.LastGeocodedLocation = last;
    UpdateAreaName();
    if (zoomMap_) {
      zoomMap_();
    }
  }
}

void PositionDisplay::UpdatePositionLabels() {
  platform::RequireMainThread("PositionDisplay");
  const auto last = hub_.LastLocation;
  if (!last) {
    return;
  }
  // CurrentPosition is dereferenced unchecked: it has to be set whenever LastLocation is. The
  // degrees, minutes, accuracy and time come from it, while the hemisphere follows the sign of the
  // last fix.
  const PositionInfo& position = *hub_.CurrentPosition;
  SetLabel(labels_.labYourPosition, platform::LocalizedString(MapScreenTexts::YourPositionKey));
  for (const auto& label : {labels_.labLocationNorth, labels_.labLocationEast,
                            labels_.labAccuracySmall, labels_.labTimeSmall}) {
    SetLabel(label, std::string());
  }
  const auto coordinate = last->Coordinate();
  const std::string latitude = PositionWords::CoordinateText(
      position.LatitudeDegreesText, position.LatitudeMinutesText, coordinate.Latitude,
      MapScreenTexts::NorthWordKey, MapScreenTexts::SouthWordKey);
  const std::string longitude = PositionWords::CoordinateText(
      position.LongitudeDegreesText, position.LongitudeMinutesText, coordinate.Longitude,
      MapScreenTexts::EastWordKey, MapScreenTexts::WestWordKey);
  const std::string accuracy =
      platform::LocalizedString(MapScreenTexts::AccuracyCaptionKey) +
      MapScreenTexts::CaptionSeparator + fmt::format("{:.0f}", position.Accuracy()) +
      MapScreenTexts::WordSeparator + platform::LocalizedString(MapScreenTexts::MetresWordKey);
  const std::string time = platform::LocalizedString(MapScreenTexts::TimeCaptionKey) +
                           MapScreenTexts::CaptionSeparator +
                           position.Timestamp.Format(MapScreenTexts::TimePattern);
  // The flasher gets the previous text along with the new one, so each Shown text is updated only
  // after its call. The clearing methods leave the Shown texts alone, so the comparison is with
  // the last text passed here and not with what the label holds.
  TextChangeFlasher::ShowText(ShownLatitudeText, latitude, labels_.labLocationNorth);
  ShownLatitudeText = latitude;
  TextChangeFlasher::ShowText(ShownLongitudeText, longitude, labels_.labLocationEast);
  ShownLongitudeText = longitude;
  TextChangeFlasher::ShowText(ShownAccuracyText, accuracy, labels_.labAccuracySmall);
  ShownAccuracyText = accuracy;
  SetLabel(labels_.labTimeSmall, time);
}

void PositionDisplay::InitAreaName() {
  platform::RequireMainThread("PositionDisplay");
  // A name already on the label stays. When the unknown-area text is put up, AreaText is left
  // empty, so a later answer that yields an empty text counts as no change and leaves that text
  // standing.
  if (labels_.labAreaName->Text().empty()) {
    AreaText.clear();
    SetAreaName(platform::LocalizedString(MapScreenTexts::UnknownAreaKey));
  }
}

void PositionDisplay::SetAreaName(const std::string& text) {
  platform::RequireMainThread("PositionDisplay");
  SetLabel(labels_.labAreaName, text);
  FitAreaName();
}

// Keeps the origin and width and changes only the height. It starts from areaNameHeight_, not from
// the current height, so the label can shrink again: with a minimum of 20, a text needing 48 gives
// 48, and a following one needing 15 gives 20.
void PositionDisplay::FitAreaName() {
  auto& label = *labels_.labAreaName;
  const platform::CGRect frame = label.Frame();
  const double needed = label.SizeThatFits({frame.Width(), 0.0}).Height;
  label.SetFrame(platform::CGRect::Make(frame.Origin.X, frame.Origin.Y, frame.Width(),
                                        std::max(areaNameHeight_, needed)));
}

void PositionDisplay::UpdateAreaName() {
  platform::RequireMainThread("PositionDisplay");
  const auto position = hub_.CurrentPosition;
  // Without degrees there is nothing to look up, so the unknown-area text is shown and no request
  // is made.
  if (!position->LatitudeDegreesText) {
    const std::string text = platform::LocalizedString(MapScreenTexts::UnknownAreaKey);
    if (text != AreaText) {
      AreaText = text;
      SetAreaName(text);
    }
    return;
  }
  // Created at the first lookup and kept in the hub, so later lookups use the same geocoder.
  if (!hub_.Geocoder) {
    hub_.Geocoder = std::make_shared<platform::CLGeocoder>();
  }
  hub_.Geocoder->ReverseGeocodeLocation(
      platform::CLLocation(position->Latitude(), position->Longitude()),
      platform::BindWeak(weak_from_this(), &PositionDisplay::OnReverseGeocoded));
}

void PositionDisplay::OnReverseGeocoded(const platform::CLGeocoder::Placemarks& placemarks,
                                        const std::optional<std::string>&) {
  // A failed or empty answer keeps the name on display; the error text is not used.
  if (!placemarks || placemarks->empty()) {
    return;
  }
  const auto& address = placemarks->front().AddressDictionary;
  const auto lines = address.find(platform::kABPersonAddressFormattedLinesKey);
  std::string text;
  // The type is tested before the size, as the entry may be missing or not an array. The second
  // address line is the one shown: "Street 5", "Town", "Country" gives "Town". A single line gives
  // an empty name, and so does a second line that is not a string.
  if (lines == address.end() || !lines->is_array() || lines->empty()) {
    text = platform::LocalizedString(MapScreenTexts::NoPositionKey);
  } else if (lines->size() == 1) {
    text.clear();
  } else {
    const auto& second = (*lines)[1];
    text = second.is_string() ? second.get<std::string>() : std::string();
  }
  if (text != AreaText) {
    AreaText = text;
    SetAreaName(text);
  }
}

// Styles AreaText plus a suffix without storing the result, so AreaText stays comparable with the
// next geocoder answer. A mode of 0 picks the first suffix and any other value the second.
void PositionDisplay::SetAreaNameAttributed(int mode) {
  platform::RequireMainThread("PositionDisplay");
  const std::string text =
      AreaText + (mode == 0 ? MapScreenTexts::AreaSuffixFirst : MapScreenTexts::AreaSuffixSecond);
  platform::NSAttributedString attributed(text);
  attributed.AddAttributes(LargeBlueAttributes, {0, attributed.Length()});
  // The small style goes on after the large one, to override it on the last unit: for a length of
  // 5 the ranges are {0, 5} and then {4, 1}. An empty text has no last unit, and the subtraction
  // would go below zero.
  if (attributed.Length() > 0) {
    attributed.AddAttributes(SmallBlueAttributes, {attributed.Length() - 1, 1});
  }
  labels_.labAreaName->SetAttributedText(attributed);
  // The spoken label leaves the suffix out.
  labels_.labAreaName->SetAccessibilityLabel(AreaText);
  FitAreaName();
}

// Blanks the area name as well, whereas ClearPositionLabels keeps a name that is already shown.
void PositionDisplay::ClearPositionDisplay() {
  platform::RequireMainThread("PositionDisplay");
  SetLabel(labels_.labYourPosition, platform::LocalizedString(MapScreenTexts::NoPositionKey));
  for (const auto& label : {labels_.labLocationNorth, labels_.labLocationEast, labels_.labAreaName,
                            labels_.labAccuracySmall, labels_.labTimeSmall}) {
    SetLabel(label, std::string());
  }
  FitAreaName();
}

void PositionDisplay::ClearPositionLabels() {
  platform::RequireMainThread("PositionDisplay");
  SetLabel(labels_.labYourPosition, platform::LocalizedString(MapScreenTexts::NoPositionKey));
  for (const auto& label : {labels_.labLocationNorth, labels_.labLocationEast,
                            labels_.labAccuracySmall, labels_.labTimeSmall}) {
    SetLabel(label, std::string());
  }
  // Comes in place of blanking the area label: it fills in the unknown-area text only if the label
  // is empty.
  InitAreaName();
}

void PositionDisplay::ResetPosition() {
  platform::RequireMainThread("PositionDisplay");
  hub_.HasPositionFix = false;
  hub_.LastLocation.reset();
  // Forgetting the geocoded fix makes the next one look up its area even if the device has not
  // moved.
  hub_.LastGeocodedLocation.reset();
  ClearPositionLabels();
}

} // namespace zelvor
