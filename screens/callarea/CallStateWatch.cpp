/*
 * Passes telephony events on in a fixed order: first the hub's flag, then the console line and the
 * bus post, last the listener on the main thread. The object must be owned by a shared_ptr before
 * StartWatching, since weak_from_this is empty until then.
 */
#include "screens/callarea/CallStateWatch.h"

#include "foundation/AppDelegate.h"
#include "foundation/HubRules.h"
#include "foundation/NotificationNames.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/telephony/CTCall.h"
#include "platform/telephony/CTCallCenter.h"
#include "screens/callarea/CallAreaTexts.h"

#include <fmt/format.h>

namespace zelvor {

void CallStateWatch::StartWatching() {
  platform::RequireMainThread("CallStateWatch");
  callCenter_ = platform::CTCallCenter::Create();
  callCenter_->SetCallEventHandler(
      platform::BindWeak(weak_from_this(), &CallStateWatch::OnCallEvent));
}

void CallStateWatch::OnCallEvent(const std::shared_ptr<platform::CTCall>& call) {
  const bool active = HubRules::IsActiveCallState(call->CallState());
  // Set before the post, so that observers reading the hub find the new state.
  hub_.IsCallActive = active;
  platform::Console::WriteLine(fmt::format(CallAreaTexts::CallEventFormat, active, call->CallID()));
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::CallStateChangedNotification, sender_);
  // The listener may run later than the event, so the weak pointer is locked only there.
  platform::MainQueue::RunOrPost(platform::BindWeak(weak_from_this(), [](CallStateWatch& self) {
    if (const auto listener = self.listener_.lock()) {
      listener->OnCallStateChanged();
    }
  }));
}

} // namespace zelvor
