// The screen's side of the location flow: its hooks and its alerts.
#include "screens/mapscreen/MainViewController.h"

#include "foundation/AppDelegate.h"
#include "foundation/TextKeys.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/NSBundle.h"
#include "platform/location/CLLocationManager.h"
#include "screens/mapscreen/MapScreenTexts.h"

namespace zelvor {

void MainViewController::ConnectLocationFlow() {
  LocationFlow::Hooks hooks;
  hooks.Attention = platform::BindWeak(this, &MainViewController::StartAttentionTimers);
  hooks.Starting = platform::BindWeak(this, [](MainViewController& self) {
    // The contacts of a call that ended while the app was not running go back first.
    if (self.substitutionFromEarlierRun_ && Hub().ContactsGranted) {
      self.substitutionFromEarlierRun_ = false;
      self.road_->Recover(CallPlacer::ContactsBook());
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
    if (self.progress_.IsInCall) {
      self.sender_->StartChain(MapScreenTexts::FixStartsSendLine);
    }
  });
  flow_->SetHooks(std::move(hooks));
}

void MainViewController::RequestContactsAccess() { flow_->RequestContactsAccess(); }

// Shown only when neither a call has just ended nor the alert was shown in this activation.
void MainViewController::ShowLocationAlert(const std::string& messageKey) {
  if (Hub().CallJustEnded || Hub().LocationAlertShown) {
    return;
  }
  platform::Console::WriteLine(MapScreenTexts::ShowingAlertLine);
  Hub().LocationAlertShown = true;
  ShowAlert(platform::LocalizedString(MapScreenTexts::AlertTitleKey),
            platform::LocalizedString(messageKey), platform::LocalizedString(TextKeys::OkButtonKey),
            {}, [](int button) {
              if (button == 0 && Hub().LocationManager) {
                Hub().LocationManager->StopUpdatingLocation();
              }
            });
}

void MainViewController::RestartLocationUpdates() { flow_->RestartLocationUpdates(); }

void MainViewController::SetLocationState(LocationIndicatorState state) {
  indicator_->SetLocationState(state);
}

} // namespace zelvor
