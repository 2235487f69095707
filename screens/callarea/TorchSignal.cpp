#include "screens/callarea/TorchSignal.h"

#include "foundation/TorchHelper.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainQueue.h"
#include "platform/base/Timer.h"

namespace zelvor {
namespace {

// Stops a replaced step timer outside the lock: Stop waits for a step that runs on another
// thread, and that step may be waiting for the lock.
void Retire(std::unique_ptr<platform::Timer> timer) {
  if (timer) {
    timer->Stop();
  }
}

} // namespace

TorchSignal::TorchSignal(std::weak_ptr<Listener> listener) : listener_(std::move(listener)) {}

TorchSignal::~TorchSignal() {
  std::unique_ptr<platform::Timer> timer;
  bool wasFlashing = false;
  {
    std::lock_guard lock(mutex_);
    ++generation_;
    timer = std::move(torchTimer_);
    wasFlashing = isFlashing_;
  }
  Retire(std::move(timer));
  // A signal that goes mid-flash would leave the light on, and nobody to switch it off.
  if (wasFlashing) {
    TorchHelper::SetTorch(false);
  }
}

bool TorchSignal::IsFlashing() const {
  std::lock_guard lock(mutex_);
  return isFlashing_;
}

int TorchSignal::TorchStep() const {
  std::lock_guard lock(mutex_);
  return torchStep_;
}

int TorchSignal::TorchCycle() const {
  std::lock_guard lock(mutex_);
  return torchCycle_;
}

void TorchSignal::ToggleFlash() {
  bool on = false;
  std::unique_ptr<platform::Timer> replaced;
  {
    std::lock_guard lock(mutex_);
    replaced = ToggleLocked(on);
  }
  Retire(std::move(replaced));
  TellListener(on);
}

std::unique_ptr<platform::Timer> TorchSignal::ToggleLocked(bool& on) {
  TorchHelper::SetTorch(false);
  ++generation_;
  auto replaced = std::move(torchTimer_);
  isFlashing_ = !isFlashing_;
  torchStep_ = 0;
  torchCycle_ = 1;
  on = isFlashing_;
  if (on) {
    bool ended = false;
    FlashStepLocked(ended);
  }
  return replaced;
}

std::unique_ptr<platform::Timer> TorchSignal::FlashStepLocked(bool& ended) {
  auto replaced = std::move(torchTimer_);
  const int step = torchStep_;
  TorchHelper::SetTorch(step == 0 || step == 2);
  const double delay = StepDelays[step];
  if (step == 3) {
    if (torchCycle_ == torchCycles_) {
      bool on = false;
      auto fromToggle = ToggleLocked(on);
      ended = true;
      return replaced ? std::move(replaced) : std::move(fromToggle);
    }
    torchStep_ = 0;
    ++torchCycle_;
  } else {
    ++torchStep_;
  }
  torchTimer_ = std::make_unique<platform::Timer>(delay);
  torchTimer_->SetAutoReset(false);
  torchTimer_->SetElapsed(platform::BindWeak(this, [generation = generation_](TorchSignal& self) {
    self.OnFlashTimerElapsed(generation);
  }));
  torchTimer_->Start();
  return replaced;
}

void TorchSignal::OnFlashTimerElapsed(std::uint64_t generation) {
  bool ended = false;
  std::unique_ptr<platform::Timer> replaced;
  {
    std::lock_guard lock(mutex_);
    if (generation != generation_ || !isFlashing_) {
      return;
    }
    replaced = FlashStepLocked(ended);
  }
  // The replaced timer is the one running this step: stopping it does not wait.
  Retire(std::move(replaced));
  if (ended) {
    TellListener(false);
  }
}

void TorchSignal::TellListener(bool on) {
  platform::MainQueue::RunOrPost(platform::BindWeak(this, [on](TorchSignal& self) {
    if (const auto listener = self.listener_.lock()) {
      listener->OnSignalChanged(on);
    }
  }));
}

} // namespace zelvor
