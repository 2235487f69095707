/*
 * Leads the app from address-book access to running location updates and feeds the fixes into the
 * hub. RequestContactsAccess comes first and, whatever the answer, queues StartLocationFlow on the
 * main thread; that opens the flow and calls StartLocationUpdates, which can be run again at any
 * later time. Restarts and changes of authorisation come back to the same method, but are ignored
 * until started_ is set. The manager, the permission flags and the alert flag live in the hub,
 * where CallPlacer and CallEvents use some of them too.
 */
#include "screens/mapscreen/LocationFlow.h"

#include "foundation/AppDelegate.h"
#include "foundation/HubRules.h"
#include "foundation/NotificationNames.h"
#include "foundation/OsVersion.h"
#include "foundation/PositionInfo.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/location/CLLocationManager.h"
#include "platform/ui/UIApplication.h"
#include "screens/mapscreen/MapScreenTexts.h"

#include <fmt/format.h>

namespace zelvor {
namespace {

// The two authorisation requests exist from iOS 8 on, so older systems skip them.
constexpr int AuthorisationRequestVersion = 8;

} // namespace

// Each branch leads on to the location flow, so refused or failing contacts do not keep the user
// from getting a position. Just the last branch has to wait for an answer.
void LocationFlow::RequestContactsAccess() {
  platform::RequireMainThread("LocationFlow");
  platform::Console::WriteLine(MapScreenTexts::ContactsAccessLine);
  platform::ABError error;
  hub_.AddressBook = platform::ABAddressBook::Create(&error);
  if (error) {
    platform::Console::WriteLine(MapScreenTexts::ContactsErrorLine + *error);
    hub_.ContactsGranted = false;
    StartLocationFlowOnMainThread();
  } else if (platform::ABAddressBook::GetAuthorizationStatus() ==
             platform::kABAuthorizationStatusAuthorized) {
    hub_.ContactsGranted = true;
    Attention();
    StartLocationFlowOnMainThread();
  } else if (!hub_.AddressBook) {
    hub_.ContactsGranted = false;
    StartLocationFlowOnMainThread();
  } else {
    // If this object has gone before the user answers, the answer is dropped and no flow starts.
    hub_.AddressBook->RequestAccess(
        platform::BindWeak(weak_from_this(), &LocationFlow::OnContactsAccessAnswered));
  }
}

// The answer arrives on the address book's thread.
void LocationFlow::OnContactsAccessAnswered(bool granted, const platform::ABError& error) {
  // An error outweighs a grant: granted with an error counts as refused, and the log says
  // "failed".
  hub_.ContactsGranted = granted && !error;
  if (hub_.ContactsGranted) {
    // Still on the address book's thread, so the listener's attention handler must cope with being
    // called there.
    Attention();
  }
  platform::Console::WriteLine(fmt::format(MapScreenTexts::ContactsAnswerFormat, error ? "failed"
                                                                                 : granted
                                                                                     ? "granted"
                                                                                     : "refused"));
  StartLocationFlowOnMainThread();
}

void LocationFlow::StartLocationFlowOnMainThread() {
  // All branches go through the queue because one of them comes from another thread, while
  // StartLocationFlow insists on the main one.
  platform::MainQueue::Post(platform::BindWeak(weak_from_this(), &LocationFlow::StartLocationFlow));
}

void LocationFlow::StartLocationFlow() {
  platform::RequireMainThread("LocationFlow");
  TellListener([](Listener& listener) { listener.OnFlowStarting(); });
  // Set after the listener has prepared itself and before the first request. Until then
  // RestartLocationUpdates and OnAuthorizationChanged leave the location manager alone.
  started_ = true;
  StartLocationUpdates();
}

// Ends in one of three ways: access refused, services off, or updates running. Each sets
// IsUpdatingLocation to match, which CallPlacer and CallEvents rely on.
void LocationFlow::StartLocationUpdates() {
  platform::RequireMainThread("LocationFlow");
  platform::Console::WriteLine(MapScreenTexts::StartUpdatesLine);
  Indicate(LocationIndicatorState::Searching);
  bool created = false;
  if (!hub_.LocationManager) {
    platform::Console::WriteLine(MapScreenTexts::NewManagerLine);
    hub_.LocationManager = platform::CLLocationManager::Create();
    hub_.LocationManager->SetActivityType(platform::CLActivityType::OtherNavigation);
    // Remembers that the manager is new, so that the handlers are attached once and not again on
    // each restart.
    created = true;
  } else {
    platform::Console::WriteLine(MapScreenTexts::ReuseManagerLine);
    // Stopped before the settings change; if access turns out to be refused below, the reused
    // manager simply stays stopped.
    hub_.LocationManager->StopUpdatingLocation();
  }
  const auto manager = hub_.LocationManager;
  platform::Console::WriteLine(
      fmt::format(MapScreenTexts::ProfileFormat, hub_.DesiredAccuracy, hub_.DistanceFilter));
  // Written on every run, which also replaces the accuracy and filter CallEvents sets for a
  // connected call.
  manager->SetDesiredAccuracy(hub_.DesiredAccuracy);
  manager->SetDistanceFilter(hub_.DistanceFilter);
  if (OsVersion::Get() >= OsVersion(AuthorisationRequestVersion, 0)) {
    platform::Console::WriteLine(MapScreenTexts::AuthorisationRequestLine);
    if (hub_.IsExtraServiceMode) {
      manager->RequestAlwaysAuthorization();
    } else {
      manager->RequestWhenInUseAuthorization();
    }
  }
  if (created) {
    platform::Console::WriteLine(MapScreenTexts::HandlerAttachedLine);
    manager->SetLocationsUpdatedHandler(
        platform::BindWeak(weak_from_this(), &LocationFlow::OnLocationsUpdated));
    manager->SetAuthorizationChangedHandler(
        platform::BindWeak(weak_from_this(), &LocationFlow::OnAuthorizationChanged));
  }
  // The request above does not wait for the user, so the status may still be undetermined here.
  // That case passes this check and starts the updates, and fixes can come as soon as access is
  // granted.
  const auto status = platform::CLLocationManager::AuthorizationStatus();
  if (status == platform::kCLAuthorizationStatusRestricted ||
      status == platform::kCLAuthorizationStatusDenied) {
    platform::Console::WriteLine(MapScreenTexts::AccessRefusedLine);
    Indicate(LocationIndicatorState::Denied);
    const bool contacts = hub_.ContactsGranted;
    platform::Console::WriteLine(contacts ? MapScreenTexts::DeniedWithContactsLine
                                          : MapScreenTexts::DeniedWithoutContactsLine);
    const std::string message = contacts ? MapScreenTexts::LocationDeniedMessageKey
                                         : MapScreenTexts::LocationDeniedNoContactsMessageKey;
    hub_.IsUpdatingLocation = false;
    // Both alerts share this flag: a contacts alert shown earlier also holds back this one.
    if (!hub_.LocationAlertShown) {
      platform::Console::WriteLine(MapScreenTexts::ShowingAlertLine);
      // The message is captured by value because it is a local that has gone by the time the
      // queued work runs.
      platform::MainQueue::Post(platform::BindWeak(weak_from_this(), [message](LocationFlow& self) {
        self.TellListener([&](Listener& listener) { listener.OnLocationRefused(message); });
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
    hub_.IsUpdatingLocation = false;
    return;
  }
  platform::Console::WriteLine(MapScreenTexts::AccessAllowedLine);
  if (hub_.ContactsGranted) {
    platform::Console::WriteLine(MapScreenTexts::WithContactsLine);
  } else {
    platform::Console::WriteLine(MapScreenTexts::WithoutContactsLine);
    // One contacts alert is skipped after a call. With contacts refused, the first run after the
    // call clears the latch and stays silent; the next run may show the alert if none was shown
    // and the location status is known. An undetermined status holds it back so that it does not
    // compete with the system's own prompt.
    if (hub_.CallJustEnded) {
      hub_.CallJustEnded = false;
    } else if (!hub_.LocationAlertShown &&
               status != platform::kCLAuthorizationStatusNotDetermined) {
      platform::Console::WriteLine(MapScreenTexts::ContactsAlertLine);
      // Set before the work is queued, so a second run in the meantime cannot queue the alert
      // twice.
      hub_.LocationAlertShown = true;
      platform::MainQueue::Post(platform::BindWeak(weak_from_this(), [](LocationFlow& self) {
        self.TellListener([](Listener& listener) { listener.OnContactsMissing(); });
      }));
    }
  }
  platform::Console::WriteLine(MapScreenTexts::UpdatesStartedLine);
  manager->StartUpdatingLocation();
  // The flag is set before the listener is told, so whatever the listener does next already sees
  // updates as running.
  hub_.IsUpdatingLocation = true;
  Attention();
  if (hub_.ContactsGranted) {
    TellListener([](Listener& listener) { listener.OnUpdatesWithContacts(); });
  }
}

void LocationFlow::RestartLocationUpdates() {
  platform::RequireMainThread("LocationFlow");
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
  // Core Location orders a batch from oldest to newest: of three locations, the third is adopted
  // and the other two are passed over.
  const platform::CLLocation& last = locations.back();
  const double accuracy = last.HorizontalAccuracy();
  // Set for a fix of whatever accuracy; from then on CallPlacer dials the user's number without
  // the no-fix question.
  hub_.HasPositionFix = true;
  hub_.LastLocation = std::make_shared<platform::CLLocation>(last);
  HubRules::AdoptFix(hub_, last, sender_);
  Indicate(HubRules::AccuracyClassOf(accuracy, hub_.IndicatorAccuracyLimit) == AccuracyClass::Good
               ? LocationIndicatorState::Fix
               : LocationIndicatorState::Searching);
  // Told last, so that the listener finds the new position already in the hub.
  TellListener([](Listener& listener) { listener.OnPositionChanged(); });
}

// An answer that comes after the status was read is treated as one found at start: a refusal
// shows the indicator and the alert, a grant starts the updates. In the background the updates
// stay off; the return to the foreground starts them over anyway.
void LocationFlow::OnAuthorizationChanged(platform::CLAuthorizationStatus status) {
  platform::RequireMainThread("LocationFlow");
  platform::Console::WriteLine(fmt::format(MapScreenTexts::AuthorisationChangedFormat,
                                           platform::CLAuthorizationStatusName(status)));
  const auto app = platform::UIApplication::SharedApplication();
  // Without an application object the state cannot be read, and the change is handled as in the
  // foreground.
  if (!started_ || (app && app->ApplicationState() == platform::UIApplicationState::Background)) {
    return;
  }
  // Updates asked for while the prompt was up already run: the fixes now simply come.
  const auto manager = hub_.LocationManager;
  // With the status undetermined at start, the manager is already running when the grant arrives,
  // and the method returns here. Starting over would stop it and put the indicator back to
  // searching. A refusal fails the first test and goes on to StartLocationUpdates, which clears
  // IsUpdatingLocation.
  if (platform::CLAuthorizationStatusAllowsLocation(status) &&
      platform::CLLocationManager::LocationServicesEnabled() && hub_.IsUpdatingLocation &&
      manager && manager->IsUpdatingLocation()) {
    return;
  }
  StartLocationUpdates();
}

// Asks the system afresh on each call. It speaks of permission alone: location services may still
// be switched off.
bool LocationFlow::LocationAllowed() {
  return platform::CLAuthorizationStatusAllowsLocation(
      platform::CLLocationManager::AuthorizationStatus());
}

void LocationFlow::Indicate(LocationIndicatorState state) {
  TellListener([state](Listener& listener) { listener.OnFlowIndicator(state); });
}

void LocationFlow::Attention() {
  TellListener([](Listener& listener) { listener.OnFlowAttention(); });
}

} // namespace zelvor
