// Call events of the device, and the position sent to the service while a call is connected
// in the extra-service mode by the position sender.
#include "screens/emergency/MainViewController.h"

#include "foundation/AppDelegate.h"
#include "foundation/AppSettings.h"
#include "foundation/NotificationNames.h"
#include "foundation/OsVersion.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/location/CLLocationManager.h"
#include "platform/telephony/CTCall.h"
#include "platform/telephony/CTCallCenter.h"
#include "screens/emergency/MapScreenTexts.h"

#include <fmt/format.h>

namespace zelvor {
namespace {

constexpr int BackgroundUpdatesVersion = 9;

bool IsActiveState(const std::string& state) {
  return state == platform::CTCallStateDialing || state == platform::CTCallStateIncoming ||
         state == platform::CTCallStateConnected;
}

bool BackgroundUpdatesApply() {
  return Hub().IsExtraServiceMode && OsVersion::Get() >= OsVersion(BackgroundUpdatesVersion, 0);
}

} // namespace

void MainViewController::SubscribeCallEvents() {
  Hub().CallCenter = platform::CTCallCenter::Create();
  auto earlier = Hub().CallCenter->GetCallEventHandler();
  Hub().CallCenter->SetCallEventHandler(
      [earlier, onEvent = platform::BindWeak(this, &MainViewController::OnCallEvent)](
          const std::shared_ptr<platform::CTCall>& call) {
        if (earlier) {
          earlier(call);
        }
        onEvent(call);
      });
}

// Runs on the telephony thread: the flags and the post happen here, the address book and the
// location manager are used on the main thread.
void MainViewController::OnCallEvent(const std::shared_ptr<platform::CTCall>& call) {
  const std::string& state = call->CallState();
  platform::Console::WriteLine(MapScreenTexts::CallStateLogPrefix + state);
  const bool active = IsActiveState(state);
  // The state is published before any work goes to the main thread, so that what runs there
  // sees it and the same events always give the same journal.
  Hub().IsCallActive = active;
  platform::Console::WriteLine(fmt::format(MapScreenTexts::CallActiveFormat,
                                           Hub().IsCallActive.load(), MapScreenTexts::WordSeparator,
                                           call->CallID()));
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::CallStateChangedNotification, this);
  if (active) {
    Hub().CallWasActive = true;
  } else if (Hub().CallWasActive.exchange(false)) {
    Hub().CallJustEnded = true;
  }
  if (state == platform::CTCallStateConnected && Hub().IsUpdatingLocation &&
      Hub().IsExtraServiceMode && AppSettings::Instance()->IsMobileRegistered()) {
    platform::MainQueue::Post(platform::BindWeak(this, [](MainViewController& self) {
      self.ApplyBackgroundLocationProfile();
      self.progress_.IsInCall = true;
      // A second connected event while a chain runs starts no second chain.
      self.sender_->StartChain(MapScreenTexts::PositionSendStartLine);
    }));
  }
  if (state == platform::CTCallStateDisconnected) {
    platform::MainQueue::Post(platform::BindWeak(this, [](MainViewController& self) {
      self.progress_.IsInCall = false;
      self.sender_->EndChain();
      // Only a substitution this screen made is undone; other calls leave the book alone.
      self.road_->EndCall(self.ContactsBook());
      if (BackgroundUpdatesApply() && Hub().LocationManager) {
        Hub().LocationManager->SetAllowsBackgroundLocationUpdates(false);
      }
    }));
  }
}

void MainViewController::ApplyBackgroundLocationProfile() {
  platform::Console::WriteLine(
      fmt::format(MapScreenTexts::BackgroundAccuracyLogFormat, Hub().BackgroundDesiredAccuracy));
  platform::Console::WriteLine(
      fmt::format(MapScreenTexts::BackgroundFilterLogFormat, Hub().BackgroundDistanceFilter));
  if (const auto manager = Hub().LocationManager) {
    manager->SetDesiredAccuracy(Hub().BackgroundDesiredAccuracy);
    manager->SetDistanceFilter(Hub().BackgroundDistanceFilter);
    if (BackgroundUpdatesApply()) {
      manager->SetAllowsBackgroundLocationUpdates(true);
    }
  }
}

void MainViewController::SendPositionAsync(const std::string& serviceName,
                                           PositionSentCallback callback, std::int32_t attempt) {
  sender_->SendPositionAsync(serviceName, std::move(callback), attempt);
}

} // namespace zelvor
