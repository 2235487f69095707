// The location flow: address-book access first, then location authorisation and updates; every
// fix becomes the shared current position; the four-state location indicator.
#include "screens/emergency/MainViewController.h"

#include "foundation/AppDelegate.h"
#include "foundation/NotificationNames.h"
#include "foundation/OsVersion.h"
#include "foundation/PositionInfo.h"
#include "foundation/TextKeys.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSBundle.h"
#include "platform/location/CLLocationManager.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "screens/emergency/MapScreenTexts.h"

#include <cmath>
#include <fmt/format.h>

namespace zelvor {
namespace {

constexpr int AuthorisationRequestVersion = 8;
constexpr double IndicatorSeconds = 0.8;
constexpr double SearchingStartAlpha = 0.1;
constexpr double SearchingBlinkAlpha = 0.5;

// Within the limit; an accuracy that is not a number is never within it.
bool Within(double accuracy, double limit) { return !std::isnan(accuracy) && accuracy <= limit; }

} // namespace

void MainViewController::RequestContactsAccess() {
  platform::Console::WriteLine(MapScreenTexts::ContactsAccessLine);
  platform::ABError error;
  Hub().AddressBook = platform::ABAddressBook::Create(&error);
  if (error) {
    platform::Console::WriteLine(MapScreenTexts::ContactsErrorLine + *error);
    Hub().ContactsGranted = false;
    StartLocationFlowOnMainThread();
  } else if (platform::ABAddressBook::GetAuthorizationStatus() ==
             platform::kABAuthorizationStatusAuthorized) {
    Hub().ContactsGranted = true;
    StartAttentionTimers();
    StartLocationFlowOnMainThread();
  } else if (!Hub().AddressBook) {
    Hub().ContactsGranted = false;
    StartLocationFlowOnMainThread();
  } else {
    Hub().AddressBook->RequestAccess(
        platform::BindWeak(this, &MainViewController::OnContactsAccessAnswered));
  }
}

// The answer arrives on the address book's thread.
void MainViewController::OnContactsAccessAnswered(bool granted, const platform::ABError& error) {
  Hub().ContactsGranted = granted && !error;
  if (Hub().ContactsGranted) {
    StartAttentionTimers();
  }
  platform::Console::WriteLine(fmt::format(MapScreenTexts::ContactsAnswerFormat, error ? "failed"
                                                                                 : granted
                                                                                     ? "granted"
                                                                                     : "refused"));
  StartLocationFlowOnMainThread();
}

void MainViewController::StartLocationFlowOnMainThread() {
  platform::MainQueue::Post(platform::BindWeak(this, &MainViewController::StartLocationFlow));
}

void MainViewController::StartLocationFlow() {
  // The contacts of a call that ended while the app was not running go back first.
  if (substitutionFromEarlierRun_ && Hub().ContactsGranted) {
    substitutionFromEarlierRun_ = false;
    Road.Recover(ContactsBook());
  }
  SetLocationState(LocationIndicatorState::Idle);
  UpdateAreaName();
  IsLocationFlowStarted = true;
  StartLocationUpdates();
}

void MainViewController::StartLocationUpdates() {
  platform::Console::WriteLine(MapScreenTexts::StartUpdatesLine);
  SetLocationState(LocationIndicatorState::Searching);
  bool created = false;
  if (!Hub().LocationManager) {
    platform::Console::WriteLine(MapScreenTexts::NewManagerLine);
    Hub().LocationManager = platform::CLLocationManager::Create();
    Hub().LocationManager->SetActivityType(platform::CLActivityType::OtherNavigation);
    created = true;
  } else {
    platform::Console::WriteLine(MapScreenTexts::ReuseManagerLine);
    Hub().LocationManager->StopUpdatingLocation();
  }
  const auto manager = Hub().LocationManager;
  platform::Console::WriteLine(
      fmt::format(MapScreenTexts::ProfileFormat, Hub().DesiredAccuracy, Hub().DistanceFilter));
  manager->SetDesiredAccuracy(Hub().DesiredAccuracy);
  manager->SetDistanceFilter(Hub().DistanceFilter);
  if (OsVersion::Get() >= OsVersion(AuthorisationRequestVersion, 0)) {
    platform::Console::WriteLine(MapScreenTexts::AuthorisationRequestLine);
    if (Hub().IsExtraServiceMode) {
      manager->RequestAlwaysAuthorization();
    } else {
      manager->RequestWhenInUseAuthorization();
    }
  }
  if (created) {
    platform::Console::WriteLine(MapScreenTexts::HandlerAttachedLine);
    manager->SetLocationsUpdatedHandler(
        platform::BindWeak(this, &MainViewController::OnLocationsUpdated));
  }
  const auto status = platform::CLLocationManager::AuthorizationStatus();
  if (status == platform::kCLAuthorizationStatusRestricted ||
      status == platform::kCLAuthorizationStatusDenied) {
    platform::Console::WriteLine(MapScreenTexts::AccessRefusedLine);
    SetLocationState(LocationIndicatorState::Denied);
    const bool contacts = Hub().ContactsGranted;
    platform::Console::WriteLine(contacts ? MapScreenTexts::DeniedWithContactsLine
                                          : MapScreenTexts::DeniedWithoutContactsLine);
    const std::string message = contacts ? MapScreenTexts::LocationDeniedMessageKey
                                         : MapScreenTexts::LocationDeniedNoContactsMessageKey;
    Hub().IsUpdatingLocation = false;
    if (!Hub().LocationAlertShown) {
      platform::Console::WriteLine(MapScreenTexts::ShowingAlertLine);
      platform::MainQueue::Post(platform::BindWeak(
          this, [message](MainViewController& self) { self.ShowLocationAlert(message); }));
    } else {
      platform::Console::WriteLine(MapScreenTexts::AlertAlreadyShownLine);
      manager->StopUpdatingLocation();
    }
    return;
  }
  if (!platform::CLLocationManager::LocationServicesEnabled()) {
    // No updates can run: the indicator keeps searching and nothing claims otherwise.
    platform::Console::WriteLine(MapScreenTexts::ServicesOffLine);
    Hub().IsUpdatingLocation = false;
    return;
  }
  platform::Console::WriteLine(MapScreenTexts::AccessAllowedLine);
  if (Hub().ContactsGranted) {
    platform::Console::WriteLine(MapScreenTexts::WithContactsLine);
  } else {
    platform::Console::WriteLine(MapScreenTexts::WithoutContactsLine);
    if (Hub().CallJustEnded) {
      Hub().CallJustEnded = false;
    } else if (!Hub().LocationAlertShown &&
               status != platform::kCLAuthorizationStatusNotDetermined) {
      platform::Console::WriteLine(MapScreenTexts::ContactsAlertLine);
      Hub().LocationAlertShown = true;
      platform::MainQueue::Post(platform::BindWeak(this, [](MainViewController& self) {
        self.ShowAlert(platform::LocalizedString(MapScreenTexts::AlertTitleKey),
                       platform::LocalizedString(MapScreenTexts::ContactsMissingMessageKey),
                       platform::LocalizedString(TextKeys::OkButtonKey), {});
      }));
    }
  }
  platform::Console::WriteLine(MapScreenTexts::UpdatesStartedLine);
  manager->StartUpdatingLocation();
  Hub().IsUpdatingLocation = true;
  StartAttentionTimers();
  if (Hub().ContactsGranted) {
    MaybeStartMemberFlow();
  }
}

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

void MainViewController::RestartLocationUpdates() {
  platform::Console::WriteLine(fmt::format(
      MapScreenTexts::StatusFormat,
      platform::CLAuthorizationStatusName(platform::CLLocationManager::AuthorizationStatus())));
  if (IsLocationFlowStarted) {
    StartLocationUpdates();
  }
}

void MainViewController::OnLocationsUpdated(const std::vector<platform::CLLocation>& locations) {
  if (locations.empty()) {
    return;
  }
  const platform::CLLocation& last = locations.back();
  const double accuracy = last.HorizontalAccuracy();
  Hub().HasPositionFix = true;
  Hub().LastLocation = std::make_shared<platform::CLLocation>(last);
  Hub().CurrentAccuracyClass =
      Within(accuracy, Hub().AccuracyLimit) ? AccuracyClass::Good : AccuracyClass::Rough;
  auto position = std::make_shared<PositionInfo>();
  position->SetAccuracy(accuracy);
  position->SetCoordinate(last.Coordinate().Latitude, last.Coordinate().Longitude);
  position->Timestamp = core::DateTime::Now();
  Hub().CurrentPosition = position;
  Hub().HasCurrentPosition = true;
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::LocationUpdatedNotification, this);
  SetLocationState(Within(accuracy, Hub().IndicatorAccuracyLimit)
                       ? LocationIndicatorState::Fix
                       : LocationIndicatorState::Searching);
  OnPositionChanged();
  if (progress_.IsInCall && !progress_.IsSendingPosition.exchange(true)) {
    platform::Console::WriteLine(MapScreenTexts::FixStartsSendLine);
    SendAttempt(1);
  }
}

void MainViewController::SetLocationState(LocationIndicatorState state) {
  if (state == Hub().LocationIndicatorState) {
    return;
  }
  imgLocationOff->SetImage(platform::UIImage::ImageNamed(state == LocationIndicatorState::Denied
                                                             ? MapScreenTexts::LocationDeniedImage
                                                             : MapScreenTexts::LocationOffImage));
  Hub().LocationIndicatorState = state;
  const auto image = imgLocationOn;
  switch (state) {
  case LocationIndicatorState::Idle:
  case LocationIndicatorState::Denied:
    platform::UIView::Animate(
        IndicatorSeconds, [&] { image->SetAlpha(0.0); }, [image](bool) { image->SetAlpha(0.0); });
    image->SetAccessibilityLabel(platform::LocalizedString(
        state == LocationIndicatorState::Idle ? MapScreenTexts::IndicatorIdleLabelKey
                                              : MapScreenTexts::IndicatorDeniedLabelKey));
    ClearPositionLabels();
    break;
  case LocationIndicatorState::Searching:
    image->SetAlpha(SearchingStartAlpha);
    platform::UIView::Animate(IndicatorSeconds, 0.0,
                              platform::UIViewAnimationOptionRepeat |
                                  platform::UIViewAnimationOptionAutoreverse,
                              [&] { image->SetAlpha(SearchingBlinkAlpha); });
    image->SetAccessibilityLabel(
        platform::LocalizedString(MapScreenTexts::IndicatorSearchingLabelKey));
    ClearPositionLabels();
    break;
  case LocationIndicatorState::Fix:
    platform::UIView::Animate(
        IndicatorSeconds, [&] { image->SetAlpha(1.0); }, [image](bool) { image->SetAlpha(1.0); });
    image->SetAccessibilityLabel(platform::LocalizedString(MapScreenTexts::IndicatorFixLabelKey));
    break;
  default:
    platform::Console::WriteLine(
        fmt::format(MapScreenTexts::UnknownIndicatorFormat, static_cast<int>(state)));
    image->SetAlpha(0.0);
    break;
  }
}

} // namespace zelvor
