#pragma once

#include "platform/ui/UILocalNotification.h"

#include <mutex>
#include <optional>
#include <vector>

namespace platform {

// The device's notification centre: the app's scheduled reminders and the notification types
// its owner allowed. Survives app restarts.
class SimulatedNotifications {
public:
  // The owner answered the permission prompt: the allowed types.
  void SetAllowedTypes(unsigned types);
  // None while the app never asked.
  std::optional<unsigned> AllowedTypes() const;
  void Schedule(const UILocalNotification& notification);
  void CancelAll();
  // The reminders whose fire date lies after now (a repeating one stays), oldest first.
  std::vector<UILocalNotification> Pending(const NSDate& now) const;

private:
  mutable std::mutex mutex_;
  std::optional<unsigned> allowedTypes_;
  std::vector<UILocalNotification> scheduled_;
};

} // namespace platform
