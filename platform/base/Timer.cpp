/*
 * Keeps a timer's settings in a state object shared with the timer queue, so the queue can still
 * hold the state while a Timer is being stopped. Start hands the state to the current device's
 * queue and Stop takes it back; the state's mutex guards the settings.
 */
#include "platform/base/Timer.h"

#include "platform/Device.h"
#include "platform/base/TimerQueue.h"

namespace platform {

Timer::Timer(double intervalMs) : state_(std::make_shared<detail::TimerState>()) {
  state_->intervalMs = intervalMs;
}

Timer::~Timer() { Stop(); }

// An entry already scheduled keeps its due time; the new interval counts from the next scheduling.
void Timer::SetInterval(double intervalMs) {
  std::lock_guard lock(state_->mutex);
  state_->intervalMs = intervalMs;
}

double Timer::Interval() const {
  std::lock_guard lock(state_->mutex);
  return state_->intervalMs;
}

void Timer::SetAutoReset(bool repeat) {
  std::lock_guard lock(state_->mutex);
  state_->autoReset = repeat;
}

bool Timer::AutoReset() const {
  std::lock_guard lock(state_->mutex);
  return state_->autoReset;
}

void Timer::SetElapsed(std::function<void()> handler) {
  std::lock_guard lock(state_->mutex);
  state_->handler = std::move(handler);
}

void Timer::Start() {
  Device* device = Device::Current();
  auto queue = device != nullptr ? device->Timers() : nullptr;
  if (!queue) {
    return;
  }
  {
    std::lock_guard lock(state_->mutex);
    state_->queue = queue;
    state_->enabled = true;
  }
  queue->Schedule(state_);
}

void Timer::Stop() {
  std::shared_ptr<detail::TimerQueue> queue;
  {
    std::lock_guard lock(state_->mutex);
    // Cleared before Unschedule: from here on the queue does not schedule the next repeat, so the
    // entry removed below cannot come back.
    state_->enabled = false;
    queue = state_->queue.lock();
  }
  // Called with the state's mutex released, because WaitForHandler locks it again.
  if (queue) {
    queue->Unschedule(state_);
    queue->WaitForHandler(state_);
  }
}

bool Timer::Enabled() const {
  std::lock_guard lock(state_->mutex);
  return state_->enabled;
}

} // namespace platform
