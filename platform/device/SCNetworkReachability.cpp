/*
 * Reports whether a network target is reachable, using flags from the simulated phone's settings.
 * Scheduling puts a weak reference to the object in a per-process list. TargetChanged() searches
 * that list for the changed target and posts a task to the main queue for each match, which reads
 * the flags and calls the callback.
 */
#include "platform/device/SCNetworkReachability.h"

#include "platform/Device.h"
#include "platform/PhoneSettings.h"
#include "platform/Process.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainQueue.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// A process's scheduled objects, which hear changes of their targets.
struct Scheduled {
  std::mutex mutex;
  std::vector<std::weak_ptr<SCNetworkReachability>> targets;
};

void Unregister(const SCNetworkReachability* target) {
  Scheduled& scheduled = ProcessLocal<Scheduled>();
  std::lock_guard lock(scheduled.mutex);
  auto& targets = scheduled.targets;
  targets.erase(std::remove_if(targets.begin(), targets.end(),
                               [target](const auto& weak) {
                                 auto item = weak.lock();
                                 // Entries whose object is gone are swept out as well. This also
                                 // covers the call from the destructor, where the object's own
                                 // weak reference has already expired and can no longer match
                                 // target.
                                 return !item || item.get() == target;
                               }),
                targets.end());
}

} // namespace

SCNetworkReachability::~SCNetworkReachability() {
  if (scheduled_) {
    Unregister(this);
  }
}

std::shared_ptr<SCNetworkReachability>
SCNetworkReachability::CreateWithAddress(const std::array<std::uint8_t, 4>& address) {
  return std::make_shared<SCNetworkReachability>(
      std::to_string(address[0]) + "." + std::to_string(address[1]) + "." +
      std::to_string(address[2]) + "." + std::to_string(address[3]));
}

std::shared_ptr<SCNetworkReachability>
SCNetworkReachability::CreateWithName(const std::string& hostName) {
  if (hostName.empty()) {
    return nullptr;
  }
  return std::make_shared<SCNetworkReachability>(hostName);
}

// A listed read failure wins over configured flags, and a target without flags of its own gets the
// default ones.
bool SCNetworkReachability::GetFlags(std::uint32_t& flags) const {
  Device* device = Device::Current();
  if (device == nullptr) {
    return false;
  }
  const auto& settings = device->Settings();
  if (settings.ReachabilityReadFailures.count(target_) != 0) {
    return false;
  }
  const auto it = settings.ReachabilityFlags.find(target_);
  flags = it != settings.ReachabilityFlags.end() ? it->second : settings.DefaultReachabilityFlags;
  return true;
}

bool SCNetworkReachability::SetCallback(Callback callback) {
  // An empty callback is stored as null, which the posted task tests before calling.
  callback_ = callback ? std::make_shared<Callback>(std::move(callback)) : nullptr;
  return true;
}

bool SCNetworkReachability::ScheduleWithRunLoop() {
  if (!scheduled_) {
    // The flag prevents a second list entry, so scheduling twice still gives one callback per
    // change. The object must be owned by a shared_ptr, or the weak reference stored below would
    // be empty.
    scheduled_ = true;
    Scheduled& scheduled = ProcessLocal<Scheduled>();
    std::lock_guard lock(scheduled.mutex);
    scheduled.targets.push_back(weak_from_this());
  }
  return true;
}

bool SCNetworkReachability::UnscheduleFromRunLoop() {
  if (scheduled_) {
    scheduled_ = false;
    Unregister(this);
  }
  return true;
}

void SCNetworkReachability::TargetChanged(const std::string& target) {
  std::vector<std::shared_ptr<SCNetworkReachability>> listeners;
  {
    Scheduled& scheduled = ProcessLocal<Scheduled>();
    std::lock_guard lock(scheduled.mutex);
    for (const auto& weak : scheduled.targets) {
      auto item = weak.lock();
      if (item && item->target_ == target) {
        listeners.push_back(item);
      }
    }
  }
  for (const auto& item : listeners) {
    MainQueue::Post(BindWeak(item, [](SCNetworkReachability& self) {
      // Checked when the task runs, because the object may have been unscheduled or lost its
      // callback since the post.
      if (!self.scheduled_ || !self.callback_) {
        return;
      }
      // Flags are read at delivery, so two quick changes may both report the latest value. A
      // failed read reports 0.
      std::uint32_t flags = 0;
      self.GetFlags(flags);
      // This copy keeps the function alive while it runs, even if it replaces itself through
      // SetCallback().
      auto callback = self.callback_;
      (*callback)(self, flags);
    }));
  }
}

} // namespace platform
