#pragma once

#include "platform/location/CLGeocoder.h"
#include "platform/ui/NSAttributedString.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class UILabel;
}

namespace zelvor {

class AppDelegate;

// What the map screen shows of the position: the coordinate, accuracy and time labels, the area
// name from reverse geocoding, and their clearing. The labels are the screen's outlets.
//
// Main thread only; a geocoder's answer that comes after this object has gone is dropped.
class PositionDisplay : public std::enable_shared_from_this<PositionDisplay> {
public:
  struct Labels {
    std::shared_ptr<platform::UILabel> labYourPosition, labLocationNorth, labLocationEast;
    std::shared_ptr<platform::UILabel> labAccuracySmall, labTimeSmall, labAreaName;
  };

  // zoomMap: the position has moved far enough for the map to follow it.
  // The hub holds the position shown, the last fix and the geocoder.
  PositionDisplay(AppDelegate& hub, Labels labels, platform::TextAttributes smallBlue,
                  platform::TextAttributes largeBlue, std::function<void()> zoomMap);

  // A fix has become the current position.
  void OnPositionChanged();
  void UpdatePositionLabels();
  void InitAreaName();
  void SetAreaName(const std::string& text);
  void UpdateAreaName();
  void OnReverseGeocoded(const platform::CLGeocoder::Placemarks& placemarks,
                         const std::optional<std::string>& error);
  // The area name in large blue with the mode's suffix in small blue.
  void SetAreaNameAttributed(int mode);
  void ClearPositionDisplay();
  void ClearPositionLabels();
  // Forgets the fix and clears the labels.
  void ResetPosition();

private:
  static void SetLabel(const std::shared_ptr<platform::UILabel>& label, const std::string& text);
  // The area name's label keeps its one-line place and grows down to the lines its text needs.
  void FitAreaName();

  AppDelegate& hub_;
  Labels labels_;
  platform::TextAttributes SmallBlueAttributes;
  platform::TextAttributes LargeBlueAttributes;
  std::function<void()> zoomMap_;
  // The texts last handed to the text-change highlighting.
  std::optional<std::string> ShownLatitudeText;
  std::optional<std::string> ShownLongitudeText;
  std::optional<std::string> ShownAccuracyText;
  std::string AreaText;
  // The area name's height as laid out: one line.
  double areaNameHeight_;
};

} // namespace zelvor
