/*
 * Gathers what the call-area cells and screens would otherwise repeat: following a notification,
 * showing a changed text, wording a position and raising an alert. The functions keep no state of
 * their own; the caller owns the observer token and the last shown text and passes them in on each
 * call. ObserveOnce fills the token, and StopObserving later uses it to end the registration.
 */
#include "screens/callarea/CallAreaSupport.h"

#include "foundation/PositionInfo.h"
#include "foundation/TextChangeFlasher.h"
#include "foundation/TextKeys.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UIAlertView.h"
#include "screens/EmergencyTexts.h"
#include "screens/callarea/CallAreaTexts.h"

namespace zelvor {

void CallAreaSupport::ObserveOnce(platform::NSObserverToken& token, const char* name,
                                  std::function<void()> handler) {
  if (token) {
    return;
  }
  // The wrapper drops the notification, so a handler cannot tell who posted it. The lambda owns
  // the handler, and with it whatever the handler captured.
  token = platform::NSNotificationCenter::DefaultCenter()->AddObserver(
      name, [handler = std::move(handler)](const platform::NSNotification&) { handler(); });
}

bool CallAreaSupport::IsOutlet(const platform::UIView& subview,
                               std::initializer_list<const platform::UIView*> outlets) {
  for (const auto* outlet : outlets) {
    // Compares addresses, not identifiers or contents. A null entry matches nothing, so outlets
    // already released may be passed.
    if (outlet == &subview) {
      return true;
    }
  }
  return false;
}

void CallAreaSupport::StopObserving(const platform::NSObserverToken& token) {
  if (token) {
    platform::NSNotificationCenter::DefaultCenter()->RemoveObserver(token);
  }
}

void CallAreaSupport::ShowText(std::string& shownText, const std::string& text,
                               const std::shared_ptr<platform::UILabel>& label) {
  TextChangeFlasher::ShowText(shownText, text, label);
  // Must follow the flasher call, which needs the old text to find the changed words; assigned
  // earlier, old and new would be equal and nothing would be highlighted.
  shownText = text;
}

std::string CallAreaSupport::Text(const char* key) { return platform::LocalizedString(key); }

std::string CallAreaSupport::PositionUnknownText(const char* labelKey) {
  return Text(labelKey) + CallAreaTexts::LabelSeparator + Text(CallAreaTexts::PositionUnknownKey);
}

std::string CallAreaSupport::CoordinateReadout(const PositionInfo& p) {
  const std::string sep = EmergencyTexts::WordSeparator;
  // Builds one half of the read-out: the word, 59, the degrees word, 54.764 and the minutes word,
  // with a separator between each two. A missing number becomes empty text but keeps its
  // separators, leaving two in a row.
  const auto part = [&](const char* wordKey, const std::optional<std::string>& degrees,
                        const std::optional<std::string>& minutes) {
    return Text(wordKey) + sep + degrees.value_or("") + sep + Text(EmergencyTexts::DegreesWordKey) +
           sep + minutes.value_or("") + sep + Text(EmergencyTexts::MinutesWordKey);
  };
  return part(CallAreaTexts::LatitudeWordKey, p.LatitudeDegreesText, p.LatitudeMinutesText) +
         CallAreaTexts::CoordinateSeparator +
         part(CallAreaTexts::LongitudeWordKey, p.LongitudeDegreesText, p.LongitudeMinutesText) +
         CallAreaTexts::SentenceEnd;
}

void CallAreaSupport::ShowOkAlert(const char* titleKey, const char* messageKey,
                                  std::function<void(int buttonIndex)> clicked) {
  auto alert = std::make_shared<platform::UIAlertView>(
      platform::LocalizedString(titleKey), platform::LocalizedString(messageKey),
      platform::LocalizedString(TextKeys::OkButtonKey), std::vector<std::string>{});
  // The handler is set before Show, so it is in place by the time the button can be tapped.
  if (clicked) {
    alert->SetClickedHandler(std::move(clicked));
  }
  alert->Show();
}

} // namespace zelvor
