#pragma once

#include "platform/ui/LocalNotificationStore.h"
#include "platform/ui/UILocalNotification.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The device's notification centre: the app's scheduled reminders and the notification types
// its owner allowed. Survives app restarts.
class SimulatedNotifications final : public LocalNotificationStore {
public:
  // The owner answered the permission prompt: the allowed types.
  void SetAllowedTypes(unsigned types) override;
  // None while the app never asked.
  std::optional<unsigned> AllowedTypes() const override;
  void Schedule(const UILocalNotification& notification) override;
  void CancelAll() override;
  // When the notification fires, in seconds of the phone's uptime like the journal's times; now
  // for one without a date.
  static double FireUptimeSeconds(const UILocalNotification& notification);
  // The reminders whose fire date lies after now (a repeating one stays), oldest first.
  std::vector<UILocalNotification> Pending(const NSDate& now) const override;
  // The earliest fire date, in seconds since 1970, of a dated reminder that has not fired.
  std::optional<double> NextFireDate() const;
  // Each reminder dated up to then (seconds since 1970) fires once: the journal says so.
  void FireDue(double until);

private:
  struct Scheduled {
    UILocalNotification Notification;
    bool Fired = false;
  };

  mutable std::mutex mutex_;
  std::optional<unsigned> allowedTypes_;
  std::vector<Scheduled> scheduled_;
};

} // namespace platform
