// The screen's side of the location flow: what the flow tells it, and its alerts.
#include "screens/mapscreen/MainViewController.h"

#include "foundation/AppDelegate.h"
#include "foundation/TextKeys.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/NSBundle.h"
#include "platform/location/CLLocationManager.h"
#include "screens/mapscreen/MapScreenTexts.h"

namespace zelvor {

void MainViewController::OnFlowAttention() { StartAttentionTimers(); }

void MainViewController::OnFlowStarting() {
  // The contacts of a call that ended while the app was not running go back first. A call that
  // still runs keeps its position contact: its end, heard by this run, puts them back.
  if (substitutionFromEarlierRun_ && Hub().ContactsGranted) {
    substitutionFromEarlierRun_ = false;
    if (calls_->CallInProgress()) {
      platform::Console::WriteLine(MapScreenTexts::RecoveryWaitsForCallLine);
    } else {
      road_->Recover(placer_->ContactsBook());
    }
  }
  SetLocationState(LocationIndicatorState::Idle);
  display_->UpdateAreaName();
}

void MainViewController::OnFlowIndicator(LocationIndicatorState state) { SetLocationState(state); }

void MainViewController::OnContactsMissing() {
  ShowAlert(platform::LocalizedString(MapScreenTexts::AlertTitleKey),
            platform::LocalizedString(MapScreenTexts::ContactsMissingMessageKey),
            platform::LocalizedString(TextKeys::OkButtonKey), {});
}

void MainViewController::OnUpdatesWithContacts() { MaybeStartMemberFlow(); }

void MainViewController::OnPositionChanged() {
  display_->OnPositionChanged();
  if (progress_.IsInCall) {
    sender_->StartChain(MapScreenTexts::FixStartsSendLine);
  }
}

void MainViewController::RequestContactsAccess() { flow_->RequestContactsAccess(); }

// Shown only when neither a call has just ended nor the alert was shown in this activation.
void MainViewController::OnLocationRefused(const std::string& messageKey) {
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
