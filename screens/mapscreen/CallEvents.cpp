/*
 * Turns telephony call events into the hub's call flags, a bus notification and work for the main
 * thread. SubscribeCallEvents installs OnCallEvent on a new call centre; each event sets the flags
 * on the thread it arrives on, then queues the listener calls and location manager changes.
 * CallWasActive and CallJustEnded form a latch: an active call sets the first, and the next
 * inactive event trades it for the second, which LocationFlow reads to hold back one contacts
 * alert.
 */
#include "screens/mapscreen/CallEvents.h"

#include "foundation/AppDelegate.h"
#include "foundation/AppSettings.h"
#include "foundation/HubRules.h"
#include "foundation/NotificationNames.h"
#include "foundation/OsVersion.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/location/CLLocationManager.h"
#include "platform/telephony/CTCall.h"
#include "platform/telephony/CTCallCenter.h"
#include "screens/mapscreen/MapScreenTexts.h"

#include <algorithm>
#include <fmt/format.h>

namespace zelvor {
namespace {

// Core Location has the background updates switch from iOS 9 on; the check keeps older systems
// away from the setter.
constexpr int BackgroundUpdatesVersion = 9;

} // namespace

bool CallEvents::BackgroundUpdatesApply() const {
  return hub_.IsExtraServiceMode && OsVersion::Get() >= OsVersion(BackgroundUpdatesVersion, 0);
}

void CallEvents::SubscribeCallEvents() {
  platform::RequireMainThread("CallEvents");
  hub_.CallCenter = platform::CTCallCenter::Create();
  // A handler already on the centre is wrapped and called first, since setting a new one alone
  // would drop it.
  auto earlier = hub_.CallCenter->GetCallEventHandler();
  hub_.CallCenter->SetCallEventHandler(
      [earlier, onEvent = platform::BindWeak(weak_from_this(), &CallEvents::OnCallEvent)](
          const std::shared_ptr<platform::CTCall>& call) {
        if (earlier) {
          earlier(call);
        }
        onEvent(call);
      });
  // The start of a call already running will not be heard, so both flags are set by hand. Without
  // CallWasActive, its disconnect would find the latch empty and CallJustEnded would stay false.
  if (CallInProgress()) {
    hub_.IsCallActive = true;
    hub_.CallWasActive = true;
  }
}

bool CallEvents::CallInProgress() const {
  // Before SubscribeCallEvents there is no centre, and the answer is false.
  if (!hub_.CallCenter) {
    return false;
  }
  const auto calls = hub_.CallCenter->CurrentCalls();
  return std::any_of(calls.begin(), calls.end(), [](const auto& call) {
    return HubRules::IsActiveCallState(call->CallState());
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
  hub_.IsCallActive = active;
  platform::Console::WriteLine(fmt::format(MapScreenTexts::CallActiveFormat,
                                           hub_.IsCallActive.load(), MapScreenTexts::WordSeparator,
                                           call->CallID()));
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::CallStateChangedNotification, sender_);
  // For dialling, connected, disconnected, the latch goes true, true, then exchange returns true
  // and the ended call is marked. A second disconnect gets false and marks nothing.
  if (active) {
    hub_.CallWasActive = true;
  } else if (hub_.CallWasActive.exchange(false)) {
    hub_.CallJustEnded = true;
  }
  // The conditions are tested at the moment of the event; the queued work is dropped if this
  // object has gone by then.
  if (state == platform::CTCallStateConnected && hub_.IsUpdatingLocation &&
      hub_.IsExtraServiceMode && AppSettings::Instance()->IsMobileRegistered()) {
    platform::MainQueue::Post(platform::BindWeak(weak_from_this(), [](CallEvents& self) {
      self.ApplyBackgroundLocationProfile();
      if (const auto listener = self.listener_.lock()) {
        listener->OnCallConnected();
      }
    }));
  }
  if (state == platform::CTCallStateDisconnected) {
    platform::MainQueue::Post(platform::BindWeak(weak_from_this(), [](CallEvents& self) {
      if (const auto listener = self.listener_.lock()) {
        listener->OnCallEnded();
      }
      if (self.BackgroundUpdatesApply() && self.hub_.LocationManager) {
        self.hub_.LocationManager->SetAllowsBackgroundLocationUpdates(false);
      }
    }));
  }
}

void CallEvents::ApplyBackgroundLocationProfile() {
  platform::RequireMainThread("CallEvents");
  platform::Console::WriteLine(
      fmt::format(MapScreenTexts::BackgroundAccuracyLogFormat, hub_.BackgroundDesiredAccuracy));
  platform::Console::WriteLine(
      fmt::format(MapScreenTexts::BackgroundFilterLogFormat, hub_.BackgroundDistanceFilter));
  // StartLocationUpdates in LocationFlow later overwrites these with the ordinary accuracy and
  // filter.
  if (const auto manager = hub_.LocationManager) {
    manager->SetDesiredAccuracy(hub_.BackgroundDesiredAccuracy);
    manager->SetDistanceFilter(hub_.BackgroundDistanceFilter);
    if (BackgroundUpdatesApply()) {
      manager->SetAllowsBackgroundLocationUpdates(true);
    }
  }
}

} // namespace zelvor
