// The screen's side of the location flow: its hooks, its alerts and the four-state location
// indicator.
#include "screens/emergency/MainViewController.h"

#include "foundation/AppDelegate.h"
#include "foundation/TextKeys.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSBundle.h"
#include "platform/location/CLLocationManager.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "screens/emergency/MapScreenTexts.h"

#include <fmt/format.h>

namespace zelvor {
namespace {

constexpr double IndicatorSeconds = 0.8;
constexpr double SearchingStartAlpha = 0.1;
constexpr double SearchingBlinkAlpha = 0.5;

} // namespace

// Ties the flow's events to this screen. The flow decides when something happens, and these hooks
// do the visible part: alerts, indicator, labels and the start of sending. They are handed over in
// one piece at the end, once all are filled.
void MainViewController::ConnectLocationFlow() {
  LocationFlow::Hooks hooks;
  hooks.Attention = platform::BindWeak(this, &MainViewController::StartAttentionTimers);
  hooks.Starting = platform::BindWeak(this, [](MainViewController& self) {
    // The contacts of a call that ended while the app was not running go back first.
    if (self.substitutionFromEarlierRun_ && Hub().ContactsGranted) {
      // Cleared before the recovery so that it runs once per launch. Without contacts access the
      // flag stays set, and a later start tries again.
      self.substitutionFromEarlierRun_ = false;
      self.road_->Recover(self.ContactsBook());
    }
    self.SetLocationState(LocationIndicatorState::Idle);
    self.display_->UpdateAreaName();
  });
  hooks.Indicator = platform::BindWeak(this, &MainViewController::SetLocationState);
  hooks.LocationAlert = platform::BindWeak(this, &MainViewController::ShowLocationAlert);
  hooks.ContactsMissingAlert = platform::BindWeak(this, [](MainViewController& self) {
    self.ShowAlert(platform::LocalizedString(MapScreenTexts::AlertTitleKey),
                   platform::LocalizedString(MapScreenTexts::ContactsMissingMessageKey),
                   platform::LocalizedString(TextKeys::OkButtonKey), {});
  });
  hooks.UpdatesWithContacts = platform::BindWeak(this, &MainViewController::MaybeStartMemberFlow);
  hooks.PositionChanged = platform::BindWeak(this, [](MainViewController& self) {
    self.display_->OnPositionChanged();
    // Covers a call that connected before a position was there: the new position starts the
    // sending. The display is updated first, in a call or not.
    if (self.progress_.IsInCall) {
      self.sender_->StartChain(MapScreenTexts::FixStartsSendLine);
    }
  });
  flow_->SetHooks(std::move(hooks));
}

void MainViewController::RequestContactsAccess() { flow_->RequestContactsAccess(); }

void MainViewController::StartLocationFlow() { flow_->StartLocationFlow(); }

void MainViewController::StartLocationUpdates() { flow_->StartLocationUpdates(); }

// Shown only when neither a call has just ended nor the alert was shown in this activation.
void MainViewController::ShowLocationAlert(const std::string& messageKey) {
  if (Hub().CallJustEnded || Hub().LocationAlertShown) {
    return;
  }
  platform::Console::WriteLine(MapScreenTexts::ShowingAlertLine);
  // Set before the alert opens, so that a second report arriving while it is still on screen shows
  // no second one.
  Hub().LocationAlertShown = true;
  ShowAlert(platform::LocalizedString(MapScreenTexts::AlertTitleKey),
            platform::LocalizedString(messageKey), platform::LocalizedString(TextKeys::OkButtonKey),
            {}, [](int button) {
              // Location updates stop only when the owner confirms. The manager is checked here
              // because the answer comes later than the report.
              if (button == 0 && Hub().LocationManager) {
                Hub().LocationManager->StopUpdatingLocation();
              }
            });
}

void MainViewController::RestartLocationUpdates() { flow_->RestartLocationUpdates(); }

// Shows the state through two images: one holds the off or denied picture, the other is faded by
// alpha, 0 for Idle and Denied, blinking for Searching, 1 for Fix. Each of the four states also
// sets its own accessibility label.
void MainViewController::SetLocationState(LocationIndicatorState state) {
  // A repeated report of the same state must not restart the fade or the blinking, nor clear the
  // labels again.
  if (state == Hub().LocationIndicatorState) {
    return;
  }
  imgLocationOff->SetImage(platform::UIImage::ImageNamed(state == LocationIndicatorState::Denied
                                                             ? MapScreenTexts::LocationDeniedImage
                                                             : MapScreenTexts::LocationOffImage));
  Hub().LocationIndicatorState = state;
  // A local copy for the completion blocks, which run after this method has returned and therefore
  // capture it by value.
  const auto image = imgLocationOn;
  switch (state) {
  case LocationIndicatorState::Idle:
  case LocationIndicatorState::Denied:
    // The completion sets the end value again without looking at its argument, so the image ends
    // hidden even if the fade was cut short.
    platform::UIView::Animate(
        IndicatorSeconds, [&] { image->SetAlpha(0.0); }, [image](bool) { image->SetAlpha(0.0); });
    image->SetAccessibilityLabel(platform::LocalizedString(
        state == LocationIndicatorState::Idle ? MapScreenTexts::IndicatorIdleLabelKey
                                              : MapScreenTexts::IndicatorDeniedLabelKey));
    // Without a current fix, the labels must not go on showing an earlier position; the Fix state
    // leaves them alone.
    display_->ClearPositionLabels();
    break;
  case LocationIndicatorState::Searching:
    // Set outside the animation, so that the blinking starts from 0.1 and not from the alpha the
    // last state left.
    image->SetAlpha(SearchingStartAlpha);
    platform::UIView::Animate(IndicatorSeconds, 0.0,
                              platform::UIViewAnimationOptionRepeat |
                                  platform::UIViewAnimationOptionAutoreverse,
                              [&] { image->SetAlpha(SearchingBlinkAlpha); });
    image->SetAccessibilityLabel(
        platform::LocalizedString(MapScreenTexts::IndicatorSearchingLabelKey));
    display_->ClearPositionLabels();
    break;
  case LocationIndicatorState::Fix:
    platform::UIView::Animate(
        IndicatorSeconds, [&] { image->SetAlpha(1.0); }, [image](bool) { image->SetAlpha(1.0); });
    image->SetAccessibilityLabel(platform::LocalizedString(MapScreenTexts::IndicatorFixLabelKey));
    break;
  // Reached only by a value outside the four states: it is logged and the image hidden at once,
  // while labels and accessibility text stay as they were.
  default:
    platform::Console::WriteLine(
        fmt::format(MapScreenTexts::UnknownIndicatorFormat, static_cast<int>(state)));
    image->SetAlpha(0.0);
    break;
  }
}

} // namespace zelvor
