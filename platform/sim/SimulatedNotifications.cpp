/*
 * Keeps the scheduled notifications in a list and marks each dated one when its time has come.
 * Fired entries stay in the list until CancelAll, so Pending goes by date and repeat interval,
 * while NextFireDate and FireDue go by the fired mark. Firing does no more than set that mark and
 * write to the journal.
 */
#include "platform/sim/SimulatedNotifications.h"

#include "platform/base/Clock.h"
#include "platform/base/Journal.h"

#include <algorithm>
#include <fmt/format.h>

namespace platform {

void SimulatedNotifications::SetAllowedTypes(unsigned types) {
  std::lock_guard lock(mutex_);
  allowedTypes_ = types;
}

std::optional<unsigned> SimulatedNotifications::AllowedTypes() const {
  std::lock_guard lock(mutex_);
  return allowedTypes_;
}

// Moves a wall-clock date onto the uptime scale: at uptime 50 s and Unix time 1000 s, a date of
// 1030 s gives 50 + 1030 - 1000 = 80 s. A past date gives less than the present uptime.
double SimulatedNotifications::FireUptimeSeconds(const UILocalNotification& notification) {
  const auto clock = Clock::Current();
  const double uptime = static_cast<double>(clock->Uptime().count()) / 1e6;
  if (!notification.FireDate) {
    return uptime;
  }
  const double now = static_cast<double>(clock->UnixMicros()) / 1e6;
  return uptime + notification.FireDate->TimeIntervalSince1970() - now;
}

void SimulatedNotifications::Schedule(const UILocalNotification& notification) {
  Journal::Write("notifications",
                 fmt::format("scheduled at {:.3f}s: {}", FireUptimeSeconds(notification),
                             notification.AlertBody.value_or("")));
  std::lock_guard lock(mutex_);
  scheduled_.push_back({notification});
}

void SimulatedNotifications::CancelAll() {
  Journal::Write("notifications", "cancelled all");
  std::lock_guard lock(mutex_);
  scheduled_.clear();
}

std::vector<UILocalNotification> SimulatedNotifications::Pending(const NSDate& now) const {
  std::lock_guard lock(mutex_);
  std::vector<UILocalNotification> pending;
  for (const auto& [notification, fired] : scheduled_) {
    // A repeating or undated entry is pending whatever the time; a date equal to now no longer is.
    if (notification.RepeatInterval != 0 || !notification.FireDate ||
        *notification.FireDate > now) {
      pending.push_back(notification);
    }
  }
  return pending;
}

std::optional<double> SimulatedNotifications::NextFireDate() const {
  std::lock_guard lock(mutex_);
  std::optional<double> next;
  for (const auto& [notification, fired] : scheduled_) {
    if (!fired && notification.FireDate) {
      const double date = notification.FireDate->TimeIntervalSince1970();
      next = next ? std::min(*next, date) : date;
    }
  }
  return next;
}

void SimulatedNotifications::FireDue(double until) {
  std::vector<std::string> bodies;
  {
    std::lock_guard lock(mutex_);
    for (auto& [notification, fired] : scheduled_) {
      if (!fired && notification.FireDate &&
          notification.FireDate->TimeIntervalSince1970() <= until) {
        // Marked under the lock, so a later call with the same time finds nothing to fire, and a
        // repeating entry fires once too. Undated entries are passed over.
        fired = true;
        bodies.push_back(notification.AlertBody.value_or(""));
      }
    }
  }
  for (const auto& body : bodies) {
    Journal::Write("notifications", "fired: " + body);
  }
}

} // namespace platform
