#include "screens/mapscreen/LocationFlow.h"

#include "foundation/AppDelegate.h"
#include "foundation/HubRules.h"
#include "foundation/NotificationNames.h"
#include "foundation/OsVersion.h"
#include "foundation/PositionInfo.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/location/CLLocationManager.h"
#include "screens/mapscreen/MapScreenTexts.h"

#include <cmath>
#include <fmt/format.h>

namespace zelvor {
namespace {

constexpr int AuthorisationRequestVersion = 8;

// Within the limit; an accuracy that is not a number is never within it.
bool Within(double accuracy, double limit) { return !std::isnan(accuracy) && accuracy <= limit; }

} // namespace

void LocationFlow::RequestContactsAccess() {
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
    Attention();
    StartLocationFlowOnMainThread();
  } else if (!Hub().AddressBook) {
    Hub().ContactsGranted = false;
    StartLocationFlowOnMainThread();
  } else {
    Hub().AddressBook->RequestAccess(
        platform::BindWeak(weak_from_this(), &LocationFlow::OnContactsAccessAnswered));
  }
}

// The answer arrives on the address book's thread.
void LocationFlow::OnContactsAccessAnswered(bool granted, const platform::ABError& error) {
  Hub().ContactsGranted = granted && !error;
  if (Hub().ContactsGranted) {
    Attention();
  }
  platform::Console::WriteLine(fmt::format(MapScreenTexts::ContactsAnswerFormat, error ? "failed"
                                                                                 : granted
                                                                                     ? "granted"
                                                                                     : "refused"));
  StartLocationFlowOnMainThread();
}

void LocationFlow::StartLocationFlowOnMainThread() {
  platform::MainQueue::Post(platform::BindWeak(weak_from_this(), &LocationFlow::StartLocationFlow));
}

void LocationFlow::StartLocationFlow() {
  if (hooks_.Starting) {
    hooks_.Starting();
  }
  started_ = true;
  StartLocationUpdates();
}

void LocationFlow::StartLocationUpdates() {
  platform::Console::WriteLine(MapScreenTexts::StartUpdatesLine);
  Indicate(LocationIndicatorState::Searching);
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
        platform::BindWeak(weak_from_this(), &LocationFlow::OnLocationsUpdated));
  }
  const auto status = platform::CLLocationManager::AuthorizationStatus();
  if (status == platform::kCLAuthorizationStatusRestricted ||
      status == platform::kCLAuthorizationStatusDenied) {
    platform::Console::WriteLine(MapScreenTexts::AccessRefusedLine);
    Indicate(LocationIndicatorState::Denied);
    const bool contacts = Hub().ContactsGranted;
    platform::Console::WriteLine(contacts ? MapScreenTexts::DeniedWithContactsLine
                                          : MapScreenTexts::DeniedWithoutContactsLine);
    const std::string message = contacts ? MapScreenTexts::LocationDeniedMessageKey
                                         : MapScreenTexts::LocationDeniedNoContactsMessageKey;
    Hub().IsUpdatingLocation = false;
    if (!Hub().LocationAlertShown) {
      platform::Console::WriteLine(MapScreenTexts::ShowingAlertLine);
      platform::MainQueue::Post(platform::BindWeak(weak_from_this(), [message](LocationFlow& self) {
        if (self.hooks_.LocationAlert) {
          self.hooks_.LocationAlert(message);
        }
      }));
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
      platform::MainQueue::Post(platform::BindWeak(weak_from_this(), [](LocationFlow& self) {
        if (self.hooks_.ContactsMissingAlert) {
          self.hooks_.ContactsMissingAlert();
        }
      }));
    }
  }
  platform::Console::WriteLine(MapScreenTexts::UpdatesStartedLine);
  manager->StartUpdatingLocation();
  Hub().IsUpdatingLocation = true;
  Attention();
  if (Hub().ContactsGranted && hooks_.UpdatesWithContacts) {
    hooks_.UpdatesWithContacts();
  }
}

void LocationFlow::RestartLocationUpdates() {
  platform::Console::WriteLine(fmt::format(
      MapScreenTexts::StatusFormat,
      platform::CLAuthorizationStatusName(platform::CLLocationManager::AuthorizationStatus())));
  if (started_) {
    StartLocationUpdates();
  }
}

void LocationFlow::OnLocationsUpdated(const std::vector<platform::CLLocation>& locations) {
  if (locations.empty()) {
    return;
  }
  const platform::CLLocation& last = locations.back();
  const double accuracy = last.HorizontalAccuracy();
  Hub().HasPositionFix = true;
  Hub().LastLocation = std::make_shared<platform::CLLocation>(last);
  HubRules::AdoptFix(Hub(), last, this);
  Indicate(Within(accuracy, Hub().IndicatorAccuracyLimit) ? LocationIndicatorState::Fix
                                                          : LocationIndicatorState::Searching);
  if (hooks_.PositionChanged) {
    hooks_.PositionChanged();
  }
}

bool LocationFlow::LocationAllowed() {
  return platform::CLAuthorizationStatusAllowsLocation(
      platform::CLLocationManager::AuthorizationStatus());
}

void LocationFlow::Indicate(LocationIndicatorState state) {
  if (hooks_.Indicator) {
    hooks_.Indicator(state);
  }
}

void LocationFlow::Attention() {
  if (hooks_.Attention) {
    hooks_.Attention();
  }
}

} // namespace zelvor
