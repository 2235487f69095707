#pragma once

#include "platform/base/NSNotificationCenter.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace platform {
class UILabel;
class UIView;
} // namespace platform

namespace zelvor {

class PositionInfo;

// What the call-area screen, its parts and its table's cells share: observing the bus once per
// cell, showing a changed text with its highlight, the coordinate read-out and the OK alert.
class CallAreaSupport {
public:
  // Registers the handler for the notification unless the token already holds a registration.
  static void ObserveOnce(platform::NSObserverToken& token, const char* name,
                          std::function<void()> handler);
  // Whether a removed subview is one of the cell's own outlets. The highlight's label copy comes
  // and goes inside the cell too; its leaving is no reason to stop following the bus.
  static bool IsOutlet(const platform::UIView& subview,
                       std::initializer_list<const platform::UIView*> outlets);
  // Removes the registration; the token keeps its value, so the cell never observes again.
  static void StopObserving(const platform::NSObserverToken& token);
  // Shows the text on the label, highlighting the words that changed since the shown text,
  // and remembers it as shown.
  static void ShowText(std::string& shownText, const std::string& text,
                       const std::shared_ptr<platform::UILabel>& label);
  // "latitude 59 degrees 54.764 minutes, longitude ...": the words of a position read out.
  static std::string CoordinateReadout(const PositionInfo& position);
  // The localised text of the key.
  static std::string Text(const char* key);
  // An alert of localised texts with its OK button; clicked hears the button, if given.
  static void ShowOkAlert(const char* titleKey, const char* messageKey,
                          std::function<void(int buttonIndex)> clicked = {});
  // "Direction: not known yet ...": the label of the key, for a line about the current position
  // before the first fix.
  static std::string PositionUnknownText(const char* labelKey);
};

} // namespace zelvor
