/*
 * Checks the reminders that follow a call: whether the user is alerted when notification types are
 * missing, when the reminders fire, what they carry and that Cancel removes them. The tests read
 * the pending notifications from the simulated phone, whose clock they move by hand.
 * ScheduleAtTheirSeconds is the shared step that schedules and compares the fire dates with
 * ReminderOffsets. The clock-change test repeats it on a new phone for each start time.
 */
#include "screens/callarea/CallReminders.h"
#include "foundation/Application.h"
#include "foundation/TextKeys.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSDate.h"
#include "platform/ui/UIApplication.h"
#include "screens/callarea/CallAreaTexts.h"
#include "tests/callarea/BusAndAlerts.h"
#include "tests/support/PartFixture.h"
#include "tests/support/TestZones.h"

#include <iterator>
#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
using T = CallAreaTexts;

// Seconds after the dial: the first at 3, then one each 7 seconds, so the fifth is at 3 + 4 * 7 =
// 31.
constexpr double ReminderOffsets[] = {3.0, 10.0, 17.0, 24.0, 31.0};

class CallRemindersTest : public PartFixture {
protected:
  // Schedules the reminders and hands them back, once each is found to fire its seconds from
  // now.
  auto ScheduleAtTheirSeconds() {
    // Read before scheduling, so that it is the moment the offsets count from; the tolerance below
    // of a millisecond absorbs rounding.
    const platform::NSDate scheduled = platform::NSDate::Now();
    CallReminders::Schedule();
    const auto pending = phone->ScheduledNotifications();
    EXPECT_EQ(pending.size(), std::size(ReminderOffsets));
    // Bounded by both sizes, because a failed EXPECT does not stop the function and a wrong count
    // must not lead to a read past the end. ASSERT is no choice here, as it needs a function that
    // returns void.
    for (std::size_t i = 0; i < pending.size() && i < std::size(ReminderOffsets); ++i) {
      EXPECT_TRUE(pending[i].FireDate.has_value());
      if (pending[i].FireDate) {
        EXPECT_NEAR(pending[i].FireDate->TimeIntervalSinceDate(scheduled), ReminderOffsets[i],
                    1e-3);
      }
    }
    return pending;
  }
};

// The types granted, the console's line and whether an alert tells the user.
struct PermissionCase {
  // A bit mask of notification types, combined as in AllTypes.
  unsigned granted;
  const char* line;
  bool alert;
};

class NotificationPermissionTest : public PartFixture,
                                   public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(NotificationPermissionTest, RefusedTypesAreReportedAndAlerted) {
  phone->Settings().NotificationTypesGranted = GetParam().granted;
  Launch();
  CallReminders::CheckNotificationPermission();
  EXPECT_TRUE(phone->Journal().Contains("console", GetParam().line));
  EXPECT_EQ(AlertTitles(*phone), GetParam().alert
                                     ? std::vector<std::string>{platform::LocalizedString(
                                           TextKeys::NotificationsOffTitleKey)}
                                     : std::vector<std::string>{});
}

constexpr unsigned AllTypes = platform::UIUserNotificationTypeAlert |
                              platform::UIUserNotificationTypeBadge |
                              platform::UIUserNotificationTypeSound;

// The mask 3 grants less than AllTypes and is treated like 0: a partial permission is reported and
// alerted just as a full refusal is.
INSTANTIATE_TEST_SUITE_P(Granted, NotificationPermissionTest,
                         ::testing::Values(PermissionCase{AllTypes, T::NotificationsAllowedLine,
                                                          false},
                                           PermissionCase{3, T::NotificationsMissingLine, true},
                                           PermissionCase{0, T::NotificationsMissingLine, true}));

TEST_F(CallRemindersTest, FiveRemindersOfTheCallThatCancellingTakesAway) {
  Launch();
  const auto pending = ScheduleAtTheirSeconds();
  for (std::size_t i = 0; i < pending.size(); ++i) {
    // An interval of 0 means that the reminder fires once and does not repeat.
    EXPECT_EQ(pending[i].RepeatInterval, 0);
    EXPECT_EQ(pending[i].AlertBody, platform::LocalizedString(T::ReminderBodyKey));
    EXPECT_EQ(pending[i].AlertAction, std::string(T::ReminderAlertAction));
    EXPECT_EQ(pending[i].SoundName, std::string(T::ReminderSoundName));
  }
  CallReminders::Cancel();
  EXPECT_TRUE(phone->ScheduledNotifications().empty());
}

// Schedules just before, at and after both clock changes of zones west and east of UTC, also
// in the hour that a change repeats: every reminder fires its seconds after the dial.
TEST_F(CallRemindersTest, RemindersFireAtTheirSecondsAcrossClockChanges) {
  // Seconds from the clock change to the dial. With -20 the change falls among the reminders: the
  // third fires 3 seconds before it (-20 + 17) and the fourth 4 seconds after it (-20 + 24).
  const std::int64_t fromChanges[] = {-3599, -1800, -20, -1, 0, 1, 1800, 3599, 7200};
  for (const TestZone& zone : TestZones()) {
    for (const auto& [change, offset] : zone.Changes) {
      for (const std::int64_t fromChange : fromChanges) {
        SCOPED_TRACE(std::string(zone.Name) + " " + std::to_string(change + fromChange));
        // Destroys the old phone before the next one is made; assigning alone would let the two
        // overlap.
        phone.reset();
        platform::PhoneOptions options;
        options.StartUnixMicros = (change + fromChange) * 1'000'000;
        phone = MakePhone(options);
        UseBareApp();
        phone->Settings().ZoneOffset = [&zone](std::int64_t at) { return zone.OffsetAt(at); };
        Launch();
        ScheduleAtTheirSeconds();
        // None has fired before its time, and all have by the last one's.
        phone->Advance(2900ms);
        EXPECT_EQ(phone->ScheduledNotifications().size(), 5u);
        // Now 3.1 seconds after the dial: the reminder at 3 has fired and the one at 10 has not,
        // which leaves four.
        phone->Advance(200ms);
        EXPECT_EQ(phone->ScheduledNotifications().size(), 4u);
        // Brings the clock to 31.1 seconds, just past the last reminder.
        phone->Advance(28s);
        EXPECT_TRUE(phone->ScheduledNotifications().empty());
      }
    }
  }
}

} // namespace
} // namespace zelvor::test
