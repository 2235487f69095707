/*
 * Asks the telephony service for a radio access technology, writes the yes or no into the hub,
 * tells the listener on the main thread and posts the change notification. StartWatching makes the
 * first check and then repeats it on carrier updates.
 */
#include "screens/callarea/ReceptionWatch.h"

#include "foundation/AppDelegate.h"
#include "foundation/NotificationNames.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/telephony/CTTelephonyNetworkInfo.h"

namespace zelvor {

void ReceptionWatch::StartWatching() {
  platform::RequireMainThread("ReceptionWatch");
  networkInfo_ = platform::CTTelephonyNetworkInfo::Create();
  CheckReception();
  // Bound weakly, so the notifier does not keep this object alive; the object must already be
  // owned by a shared_ptr.
  networkInfo_->SetSubscriberCellularProviderDidUpdateNotifier(
      platform::BindWeak(weak_from_this(), &ReceptionWatch::OnCarrierEvent));
}

void ReceptionWatch::OnCarrierEvent(const std::shared_ptr<platform::CTCarrier>&) {
  CheckReception();
}

void ReceptionWatch::CheckReception() {
  const bool reception = HasRadioAccess();
  hub_.HasReception = reception;
  // The result is captured by value, so a queued call still reports this check after a later one
  // has rewritten the hub's flag.
  platform::MainQueue::RunOrPost(
      platform::BindWeak(weak_from_this(), [reception](ReceptionWatch& self) {
        if (const auto listener = self.listener_.lock()) {
          listener->OnReceptionChecked(reception);
        }
      }));
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::ReceptionChangedNotification, sender_);
}

bool ReceptionWatch::HasRadioAccess() {
  // A fresh object for the question; the watched one only reports carrier updates.
  return platform::CTTelephonyNetworkInfo::Create()->CurrentRadioAccessTechnology().has_value();
}

} // namespace zelvor
