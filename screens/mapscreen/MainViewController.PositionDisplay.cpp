// What the map screen shows of the position: the labels, the area name and their clearing.
#include "screens/mapscreen/MainViewController.h"

#include "foundation/AppDelegate.h"
#include "foundation/MapHelper.h"
#include "foundation/TextChangeFlasher.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "screens/mapscreen/PositionWords.h"

#include <cmath>
#include <fmt/format.h>

namespace zelvor {
namespace {

std::string Localized(const char* key) { return platform::LocalizedString(key); }

// Text and accessibility label change together, so a screen reader speaks what is shown; an empty
// text clears both.
void SetLabel(const std::shared_ptr<platform::UILabel>& label, const std::string& text) {
  label->SetText(text);
  label->SetAccessibilityLabel(text);
}

} // namespace

// Refreshes the labels for each new position, but asks for the area name and zooms the map only
// after a large enough move. With a RegeocodeDistance of 100, say, a position 60 away from the
// last geocoded one changes the labels alone, and one 140 away does all three.
void MainViewController::OnPositionChanged() {
  const auto last = Hub().LastLocation;
  if (!last) {
    return;
  }
  const auto a = last->Coordinate();
  const auto geocoded = Hub().LastGeocodedLocation;
  // With nothing geocoded yet this is 0, 0, which the test below takes as a reason to geocode
  // whatever the distance.
  const platform::CLLocationCoordinate2D b =
      geocoded ? geocoded->Coordinate() : platform::CLLocationCoordinate2D{};
  UpdatePositionLabels();
  const double distance = MapHelper::Distance(a.Latitude, a.Longitude, b.Latitude, b.Longitude);
  // A distance that is not a number is never greater.
  if (distance > Hub().RegeocodeDistance || (b.Latitude == 0.0 && b.Longitude == 0.0)) {
    // Stored before the geocoder answers, so that nearby positions arriving meanwhile send no
    // further requests.
    Hub().LastGeocodedLocation = last;
    UpdateAreaName();
    ZoomMapToPosition();
  }
}

// The hub's CurrentPosition is read without a check, so it must be set whenever LastLocation is.
void MainViewController::UpdatePositionLabels() {
  const auto last = Hub().LastLocation;
  if (!last) {
    return;
  }
  const PositionInfo& position = *Hub().CurrentPosition;
  SetLabel(labYourPosition, Localized(MapScreenTexts::YourPositionKey));
  for (const auto& label : {labLocationNorth, labLocationEast, labAccuracySmall, labTimeSmall}) {
    SetLabel(label, std::string());
  }
  const auto coordinate = last->Coordinate();
  const std::string latitude = PositionWords::CoordinateText(
      position.LatitudeDegreesText, position.LatitudeMinutesText, coordinate.Latitude,
      MapScreenTexts::NorthWordKey, MapScreenTexts::SouthWordKey);
  const std::string longitude = PositionWords::CoordinateText(
      position.LongitudeDegreesText, position.LongitudeMinutesText, coordinate.Longitude,
      MapScreenTexts::EastWordKey, MapScreenTexts::WestWordKey);
  // Rounded to whole metres: 12.6 is shown as 13.
  const std::string accuracy =
      Localized(MapScreenTexts::AccuracyCaptionKey) + MapScreenTexts::CaptionSeparator +
      fmt::format("{:.0f}", position.Accuracy()) + MapScreenTexts::WordSeparator +
      Localized(MapScreenTexts::MetresWordKey);
  const std::string time = Localized(MapScreenTexts::TimeCaptionKey) +
                           MapScreenTexts::CaptionSeparator +
                           position.Timestamp.Format(MapScreenTexts::TimePattern);
  // The labels were blanked above, so the text last shown is kept in a field to compare with. The
  // field is updated after the call; the other way round, old and new would be equal each time.
  TextChangeFlasher::ShowText(ShownLatitudeText, latitude, labLocationNorth);
  ShownLatitudeText = latitude;
  TextChangeFlasher::ShowText(ShownLongitudeText, longitude, labLocationEast);
  ShownLongitudeText = longitude;
  TextChangeFlasher::ShowText(ShownAccuracyText, accuracy, labAccuracySmall);
  ShownAccuracyText = accuracy;
  SetLabel(labTimeSmall, time);
}

// Fills an empty label and leaves a name already there alone. AreaText is cleared, not set to the
// unknown-area text, so the next real name still counts as a change.
void MainViewController::InitAreaName() {
  if (labAreaName->Text().empty()) {
    AreaText.clear();
    SetAreaName(Localized(MapScreenTexts::UnknownAreaKey));
  }
}

void MainViewController::SetAreaName(const std::string& text) { SetLabel(labAreaName, text); }

// Without a position the unknown-area text is set at once. Otherwise the name on show stays until
// OnReverseGeocoded brings the answer. The geocoder is made on first use and kept in the hub.
void MainViewController::UpdateAreaName() {
  const auto position = Hub().CurrentPosition;
  if (!position->LatitudeDegreesText) {
    const std::string text = Localized(MapScreenTexts::UnknownAreaKey);
    if (text != AreaText) {
      AreaText = text;
      SetAreaName(text);
    }
    return;
  }
  if (!Hub().Geocoder) {
    Hub().Geocoder = std::make_shared<platform::CLGeocoder>();
  }
  Hub().Geocoder->ReverseGeocodeLocation(
      platform::CLLocation(position->Latitude(), position->Longitude()),
      platform::BindWeak(this, &MainViewController::OnReverseGeocoded));
}

void MainViewController::OnReverseGeocoded(const platform::CLGeocoder::Placemarks& placemarks,
                                           const std::optional<std::string>&) {
  // A failed or empty answer keeps the name already shown.
  if (!placemarks || placemarks->empty()) {
    return;
  }
  const auto& address = placemarks->front().AddressDictionary;
  const auto lines = address.find(platform::kABPersonAddressFormattedLinesKey);
  std::string text;
  if (lines == address.end() || !lines->is_array() || lines->empty()) {
    text = Localized(MapScreenTexts::NoPositionKey);
  } else if (lines->size() == 1) {
    text.clear();
  } else {
    // The second address line is taken as the area: from "Main Street 5", "1234 Town", "Country"
    // it is "1234 Town". A single line gives an empty name, and no lines at all the no-position
    // text.
    const auto& second = (*lines)[1];
    text = second.is_string() ? second.get<std::string>() : std::string();
  }
  if (text != AreaText) {
    AreaText = text;
    SetAreaName(text);
  }
}

// The large style covers the whole text and the small one is then laid over its last character, so
// the order counts. For 8 characters the ranges are {0, 8} and {7, 1}; an empty text skips the
// second, whose start would fall before zero.
void MainViewController::SetAreaNameAttributed(int mode) {
  const std::string text =
      AreaText + (mode == 0 ? MapScreenTexts::AreaSuffixFirst : MapScreenTexts::AreaSuffixSecond);
  platform::NSAttributedString attributed(text);
  attributed.AddAttributes(LargeBlueAttributes, {0, attributed.Length()});
  if (attributed.Length() > 0) {
    attributed.AddAttributes(SmallBlueAttributes, {attributed.Length() - 1, 1});
  }
  labAreaName->SetAttributedText(attributed);
  // Without the suffix, so a screen reader speaks the name alone.
  labAreaName->SetAccessibilityLabel(AreaText);
}

void MainViewController::ClearPositionDisplay() {
  SetLabel(labYourPosition, Localized(MapScreenTexts::NoPositionKey));
  SetLabel(labLocationNorth, std::string());
  SetLabel(labLocationEast, std::string());
  btnVeskInfo->SetIsAccessibilityElement(true);
  btnVeskInfo->SetAccessibilityHint(Localized(MapScreenTexts::VeskInfoHintKey));
  btnVeskInfo->SetTitle(std::string(), platform::UIControlStateNormal);
  btnVeskInfo->SetAccessibilityLabel(std::string());
  for (const auto& label : {labAreaName, labAccuracySmall, labTimeSmall}) {
    SetLabel(label, std::string());
  }
}

// Unlike ClearPositionDisplay, keeps an area name that is already shown.
void MainViewController::ClearPositionLabels() {
  SetLabel(labYourPosition, Localized(MapScreenTexts::NoPositionKey));
  for (const auto& label : {labLocationNorth, labLocationEast, labAccuracySmall, labTimeSmall}) {
    SetLabel(label, std::string());
  }
  InitAreaName();
}

// Forgetting the geocoded location makes the next position geocode again even if the user has not
// moved.
void MainViewController::ResetPosition() {
  Hub().HasPositionFix = false;
  Hub().LastLocation.reset();
  Hub().LastGeocodedLocation.reset();
  ClearPositionLabels();
}

} // namespace zelvor
