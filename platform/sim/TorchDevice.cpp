/*
 * Keeps the torch's state and a list of the calls made on it, both under one mutex. Record and
 * Switch take that mutex themselves, so their callers end their own locked block first. The list
 * grows with each request, the journal only when the light really changes.
 */
#include "platform/sim/TorchDevice.h"

#include "platform/base/Journal.h"

#include <fmt/format.h>

namespace platform {

std::vector<std::string> TorchDevice::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void TorchDevice::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

bool TorchDevice::IsOn() const {
  std::lock_guard lock(mutex_);
  return on_;
}

float TorchDevice::Level() const {
  std::lock_guard lock(mutex_);
  return level_;
}

bool TorchDevice::IsLocked() const {
  std::lock_guard lock(mutex_);
  return locked_;
}

void TorchDevice::Record(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

bool TorchDevice::Lock(bool refused) {
  {
    std::lock_guard lock(mutex_);
    if (!refused) {
      locked_ = true;
    }
  }
  Record(refused ? "lock refused" : "lock");
  return !refused;
}

void TorchDevice::Unlock() {
  {
    std::lock_guard lock(mutex_);
    locked_ = false;
  }
  Record("unlock");
}

void TorchDevice::Switch(bool on, float level) {
  bool changed;
  {
    std::lock_guard lock(mutex_);
    // A level counts as a change only while switching on; switching off keeps the old level.
    changed = on != on_ || (on && level != level_);
    on_ = on;
    if (on) {
      level_ = level;
    }
  }
  if (changed) {
    Journal::Write("torch",
                   on ? fmt::format("on at level {:.0f}%", level * 100.0f) : std::string("off"));
  }
}

void TorchDevice::SetOnWithLevel(float level) {
  Record(fmt::format("level {}", level));
  Switch(true, level);
}

void TorchDevice::SetMode(bool on) {
  Record(on ? "mode on" : "mode off");
  float level;
  {
    std::lock_guard lock(mutex_);
    // Returns to the last level: after 0.4 and off, mode on gives 0.4 again. A stored level of
    // zero becomes full.
    level = level_ > 0.0f ? level_ : 1.0f;
  }
  Switch(on, level);
}

void TorchDevice::ReleaseForEndedApp() {
  {
    std::lock_guard lock(mutex_);
    // A torch neither lit nor locked leaves no "released" entry.
    if (!on_ && !locked_) {
      return;
    }
    locked_ = false;
  }
  Record("released");
  Switch(false, 0.0f);
}

} // namespace platform
