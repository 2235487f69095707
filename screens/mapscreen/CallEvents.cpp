#include "screens/mapscreen/CallEvents.h"

#include "foundation/AppDelegate.h"
#include "foundation/AppSettings.h"
#include "foundation/HubRules.h"
#include "foundation/NotificationNames.h"
#include "foundation/OsVersion.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/location/CLLocationManager.h"
#include "platform/telephony/CTCall.h"
#include "platform/telephony/CTCallCenter.h"
#include "screens/mapscreen/MapScreenTexts.h"

#include <fmt/format.h>

namespace zelvor {
namespace {

constexpr int BackgroundUpdatesVersion = 9;

bool BackgroundUpdatesApply() {
  return Hub().IsExtraServiceMode && OsVersion::Get() >= OsVersion(BackgroundUpdatesVersion, 0);
}

} // namespace

void CallEvents::SubscribeCallEvents() {
  Hub().CallCenter = platform::CTCallCenter::Create();
  auto earlier = Hub().CallCenter->GetCallEventHandler();
  Hub().CallCenter->SetCallEventHandler(
      [earlier, onEvent = platform::BindWeak(weak_from_this(), &CallEvents::OnCallEvent)](
          const std::shared_ptr<platform::CTCall>& call) {
        if (earlier) {
          earlier(call);
        }
        onEvent(call);
      });
}

// Runs on the telephony thread: the flags and the post happen here, the address book and the
// location manager are used on the main thread.
void CallEvents::OnCallEvent(const std::shared_ptr<platform::CTCall>& call) {
  const std::string& state = call->CallState();
  platform::Console::WriteLine(MapScreenTexts::CallStateLogPrefix + state);
  const bool active = HubRules::IsActiveCallState(state);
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
    platform::MainQueue::Post(platform::BindWeak(weak_from_this(), [](CallEvents& self) {
      ApplyBackgroundLocationProfile();
      if (self.hooks_.Connected) {
        self.hooks_.Connected();
      }
    }));
  }
  if (state == platform::CTCallStateDisconnected) {
    platform::MainQueue::Post(platform::BindWeak(weak_from_this(), [](CallEvents& self) {
      if (self.hooks_.Disconnected) {
        self.hooks_.Disconnected();
      }
      if (BackgroundUpdatesApply() && Hub().LocationManager) {
        Hub().LocationManager->SetAllowsBackgroundLocationUpdates(false);
      }
    }));
  }
}

void CallEvents::ApplyBackgroundLocationProfile() {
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

} // namespace zelvor
