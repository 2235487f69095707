#pragma once

#include <optional>

namespace platform {
struct UILocalNotification;
}

namespace zelvor {

// The local notifications that remind the user of the app after a call went out: one at each
// of ReminderSeconds after the dial. Main thread only.
class CallReminders {
public:
  static constexpr double ReminderSeconds[5] = {3.0, 10.0, 17.0, 24.0, 31.0};

  // Asks for the notification types the reminders use; an alert tells the user when some are
  // refused.
  static void CheckNotificationPermission();
  static void Schedule();
  // Every pending reminder goes.
  static void Cancel();

private:
  static void ScheduleReminder(std::optional<platform::UILocalNotification> notification,
                               double seconds);
};

} // namespace zelvor
