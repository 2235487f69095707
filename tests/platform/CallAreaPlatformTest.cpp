/*
 * Checks the simulated services and controls behind a call screen: compass headings, local
 * notifications, a segmented control and an activity indicator. The tests play the phone or the
 * user, by delivering headings, advancing time or selecting a segment, and then look at what the
 * app's side received.
 */
#include "platform/base/NSDate.h"
#include "platform/location/CLLocationManager.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UISegmentedControl.h"
#include "tests/support/PhoneFixture.h"

#include <vector>

namespace zelvor::test {
namespace {

using namespace platform;

class CallAreaPlatformTest : public PhoneFixture {};

TEST_F(CallAreaPlatformTest, HeadingsReachManagersWhoseHeadingUpdatesRun) {
  phone->Location().SetStatus(kCLAuthorizationStatusAuthorizedWhenInUse);
  auto manager = CLLocationManager::Create();
  std::vector<double> headings;
  manager->SetHeadingUpdatedHandler(
      [&](const CLHeading& heading) { headings.push_back(heading.TrueHeading()); });
  // Delivered before updates start, this heading is lost and not kept for later: the list ends up
  // with 45.5 alone. The 90.0 sent after the stop is lost likewise.
  phone->DeliverHeading(10.0);
  EXPECT_TRUE(headings.empty());
  manager->StartUpdatingHeading();
  phone->DeliverHeading(45.5);
  manager->StopUpdatingHeading();
  phone->DeliverHeading(90.0);
  EXPECT_EQ(headings, std::vector<double>{45.5});
  EXPECT_TRUE(CLLocationManager::HeadingAvailable());
  // Availability follows the setting at the time of the call, so a change takes effect without a
  // new manager.
  phone->Settings().HasCompass = false;
  EXPECT_FALSE(CLLocationManager::HeadingAvailable());
}

TEST_F(CallAreaPlatformTest, LocalNotificationsArePendingUntilTheyFireOrAreCancelled) {
  auto& notifications = phone->Notifications();
  const NSDate now = NSDate::Now();
  for (double seconds : {3.0, 10.0}) {
    UILocalNotification reminder;
    reminder.FireDate = now.AddingTimeInterval(seconds);
    reminder.AlertBody = "call";
    notifications.Schedule(reminder);
  }
  EXPECT_EQ(phone->ScheduledNotifications().size(), 2u);
  // Five seconds pass the reminder due at 3 but not the one due at 10, which must be the one left.
  Advance(std::chrono::seconds(5));
  ASSERT_EQ(phone->ScheduledNotifications().size(), 1u);
  // Both dates come from the same stored now with the same offset, so they can be compared
  // exactly.
  EXPECT_EQ(phone->ScheduledNotifications()[0].FireDate, now.AddingTimeInterval(10.0));
  notifications.CancelAll();
  EXPECT_TRUE(phone->ScheduledNotifications().empty());
  EXPECT_TRUE(phone->Journal().Contains("notifications", "cancelled all"));
}

TEST_F(CallAreaPlatformTest, SegmentedControlSendsValueChangedOnlyForTheUsersChoice) {
  auto control = std::make_shared<UISegmentedControl>(CGRect::Make(0, 0, 100, 30), 2);
  int changes = 0;
  control->AddTarget([&](UIControl&) { ++changes; }, UIControlEventValueChanged);
  control->SetTitle("A", 0);
  // The control has two segments, so a title for index 5 is dropped without an error, and reading
  // it back gives no value.
  control->SetTitle("C", 5);
  EXPECT_EQ(control->TitleForSegmentAtIndex(0), std::string("A"));
  EXPECT_EQ(control->TitleForSegmentAtIndex(5), std::nullopt);
  // Selecting from code raises no event; only UserSelect, which stands for a finger, counts as a
  // change.
  control->SetSelectedSegmentIndex(1);
  EXPECT_EQ(changes, 0);
  control->UserSelect(0);
  EXPECT_EQ(control->SelectedSegmentIndex(), 0);
  EXPECT_EQ(changes, 1);
  // A user cannot touch a segment that does not exist, so this throws, whereas the same kind of
  // index set from code just clears the selection.
  EXPECT_THROW(control->UserSelect(2), std::out_of_range);
  control->SetSelectedSegmentIndex(7);
  EXPECT_EQ(control->SelectedSegmentIndex(), UISegmentedControl::NoSegment);
}

TEST_F(CallAreaPlatformTest, ActivityIndicatorHidesWhenStopped) {
  UIActivityIndicatorView spinner;
  spinner.SetHidesWhenStopped(true);
  // The indicator is not animating yet, so turning the option on hides it at once, without a start
  // and stop first.
  EXPECT_TRUE(spinner.IsHidden());
  spinner.StartAnimating();
  EXPECT_TRUE(spinner.IsAnimating());
  EXPECT_FALSE(spinner.IsHidden());
  spinner.StopAnimating();
  EXPECT_TRUE(spinner.IsHidden());
}

} // namespace
} // namespace zelvor::test
