/*
 * Schedules and withdraws the notifications that follow a call, and checks that the user lets them
 * appear. Schedule walks the fixed delays and hands ScheduleReminder a blank notification for
 * each, which is filled in and passed to the application object. Nothing is kept here between
 * calls: pending reminders live in the system, so Cancel has no list of its own to work from.
 */
#include "screens/callarea/CallReminders.h"

#include "core/DateTime.h"
#include "foundation/DateConversionHelper.h"
#include "foundation/TextKeys.h"
#include "platform/base/Console.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILocalNotification.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"

namespace zelvor {

void CallReminders::CheckNotificationPermission() {
  platform::RequireMainThread("CallReminders");
  auto app = platform::UIApplication::SharedApplication();
  if (!app) {
    return;
  }
  const unsigned requested = platform::UIUserNotificationTypeAlert |
                             platform::UIUserNotificationTypeBadge |
                             platform::UIUserNotificationTypeSound;
  app->RegisterUserNotificationSettings(
      platform::UIUserNotificationSettings::SettingsForTypes(requested));
  // Exact equality, not a test for any overlap: alerts and badges granted without sound still end
  // in the alert below.
  if (app->CurrentUserNotificationSettings().Types == requested) {
    platform::Console::WriteLine(CallAreaTexts::NotificationsAllowedLine);
    return;
  }
  platform::Console::WriteLine(CallAreaTexts::NotificationsMissingLine);
  CallAreaSupport::ShowOkAlert(TextKeys::NotificationsOffTitleKey,
                               TextKeys::NotificationsOffMessageKey);
}

void CallReminders::Schedule() {
  platform::RequireMainThread("CallReminders");
  // A dial at 12:00:00 gives reminders at about 12:00:03, :10, :17, :24 and :31.
  for (const double seconds : ReminderSeconds) {
    ScheduleReminder(platform::UILocalNotification{}, seconds);
  }
}

void CallReminders::ScheduleReminder(std::optional<platform::UILocalNotification> notification,
                                     double seconds) {
  auto app = platform::UIApplication::SharedApplication();
  if (!notification || !app) {
    return;
  }
  // The seconds go on the current instant: local wall time repeats or skips an hour at a clock
  // change, and reminders counted on it would fire an hour late or all at once.
  notification->FireDate =
      DateConversionHelper::ToNSDate(core::DateTime::UtcNow().AddSeconds(seconds));
  notification->AlertAction = CallAreaTexts::ReminderAlertAction;
  notification->AlertBody = platform::LocalizedString(CallAreaTexts::ReminderBodyKey);
  notification->TimeZone = platform::NSSystemTimeZoneName;
  // Zero means no repetition; each reminder fires once.
  notification->RepeatInterval = 0;
  notification->SoundName = CallAreaTexts::ReminderSoundName;
  app->ScheduleLocalNotification(*notification);
}

void CallReminders::Cancel() {
  platform::RequireMainThread("CallReminders");
  if (auto app = platform::UIApplication::SharedApplication()) {
    // This clears the whole application's local notifications, so one scheduled elsewhere in the
    // app would go too.
    app->CancelAllLocalNotifications();
  }
}

} // namespace zelvor
