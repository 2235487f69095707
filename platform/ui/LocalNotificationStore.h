#pragma once

#include "platform/base/NSDate.h"
#include "platform/ui/UILocalNotification.h"

#include <optional>
#include <vector>

namespace platform {

// The device's notification centre as the application reaches it: the notification types the
// owner allowed and the app's scheduled reminders.
class LocalNotificationStore {
public:
  virtual void SetAllowedTypes(unsigned types) = 0;
  // None while the app never asked.
  virtual std::optional<unsigned> AllowedTypes() const = 0;
  virtual void Schedule(const UILocalNotification& notification) = 0;
  virtual void CancelAll() = 0;
  // The reminders whose fire date lies after now (a repeating one stays), oldest first.
  virtual std::vector<UILocalNotification> Pending(const NSDate& now) const = 0;

protected:
  ~LocalNotificationStore() = default;
};

} // namespace platform
