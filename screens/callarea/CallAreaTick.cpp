/*
 * Drives the call-area screen's regular refresh with a repeating timer. Restart checks the age of
 * the current fix, then replaces any running timer; each tick has ReceptionWatch look at the
 * reception before TimeTickNotification goes out. The accuracy class lives in the shared
 * AppDelegate, so a change made here is seen by its other readers.
 */
#include "screens/callarea/CallAreaTick.h"

#include "core/DateTime.h"
#include "foundation/AppDelegate.h"
#include "foundation/NotificationNames.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/base/Timer.h"
#include "screens/callarea/ReceptionWatch.h"

namespace zelvor {

// Without a sender, the notifications name this object as theirs.
CallAreaTick::CallAreaTick(AppDelegate& hub, std::shared_ptr<ReceptionWatch> reception,
                           const void* sender)
    : hub_(hub), reception_(std::move(reception)), sender_(sender != nullptr ? sender : this) {}

CallAreaTick::~CallAreaTick() = default;

void CallAreaTick::Restart() {
  platform::RequireMainThread("CallAreaTick");
  CheckPositionAge();
  if (timer_) {
    // Stopped before it is replaced, so two timers never tick side by side.
    timer_->Stop();
  }
  timer_ = std::make_unique<platform::Timer>(TickMilliseconds);
  timer_->SetAutoReset(true);
  // Bound weakly, so the timer does not keep this object alive; weak_from_this needs the object to
  // be owned by a shared_ptr already.
  timer_->SetElapsed(platform::BindWeak(weak_from_this(), &CallAreaTick::OnTickTimerElapsed));
  timer_->Start();
}

void CallAreaTick::CheckPositionAge() {
  // The cast keeps fractions: ticks worth one and a half seconds give 1.5.
  const double age =
      static_cast<double>(core::DateTime::TicksSince(hub_.CurrentPosition->Timestamp)) /
      core::DateTime::TicksPerSecond;
  // A fix exactly at the limit already counts as too old. This only ever lowers the class to None
  // and never restores it.
  if (age >= MaxFixAgeSeconds) {
    hub_.CurrentAccuracyClass = AccuracyClass::None;
  }
}

void CallAreaTick::OnTickTimerElapsed() {
  reception_->CheckReception();
  // Tested again as the tick is posted: the age lines read it as they redraw.
  reception_->CheckReception();
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::TimeTickNotification, sender_);
}

} // namespace zelvor
