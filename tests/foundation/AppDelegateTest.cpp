/*
 * Drives the app delegate through a simulated phone and checks its state, notifications and
 * alerts. Launch creates the hub that AppDelegate::Current returns; the phone then moves the app
 * to the background and back, ends it or restarts it. Notification settings are answered only as
 * the phone's pending work runs, so that test runs it until idle before looking at alerts.
 */
#include "foundation/NotificationNames.h"
#include "foundation/TextKeys.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "tests/support/AppFixture.h"
#include "tests/support/StateNames.h"

#include <string>
#include <vector>

namespace zelvor::test {
namespace {

class AppDelegateTest : public AppFixture {};

TEST_F(AppDelegateTest, CurrentIsNullUntilLaunchAndHoldsTheInitialState) {
  EXPECT_EQ(AppDelegate::Current(), nullptr);
  AppDelegate& hub = Launch();
  EXPECT_EQ(&hub, AppDelegate::Current());
  EXPECT_EQ(hub.AppVersion, std::optional<std::string>("1.0.0"));
  EXPECT_TRUE(hub.IsFirstAppearance.load());
  EXPECT_EQ(hub.Number110, "110");
  EXPECT_EQ(hub.Number112, "112");
  EXPECT_EQ(hub.AccuracyLimit, 200.0);
  EXPECT_EQ(hub.ArrivalDistance, 10.0);
  EXPECT_EQ(hub.RegeocodeDistance, 20.0);
  EXPECT_EQ(hub.BackgroundDistanceFilter, 25.0);
  EXPECT_EQ(hub.CallAreaInset, 71);
  EXPECT_TRUE(hub.CanPlaceCalls);
  EXPECT_FALSE(hub.IsExtraServiceMode.load());
  EXPECT_TRUE(hub.PositionSendText.empty());
  // An assertion rather than an expectation, because the next line dereferences the position.
  ASSERT_TRUE(hub.CurrentPosition);
  EXPECT_EQ(hub.CurrentPosition->Latitude(), 0.0);
  EXPECT_EQ(hub.CurrentAccuracyClass.load(), AccuracyClass::None);
  EXPECT_NE(hub.CurrentPosition, hub.StoredPosition);
  EXPECT_TRUE(hub.Window());
}

TEST_F(AppDelegateTest, EachLifeCycleStepPostsItsNotificationWithTheDelegateAsSender) {
  AppDelegate& hub = Launch();
  std::vector<std::string> seen;
  auto center = platform::NSNotificationCenter::DefaultCenter();
  for (const char* name : {NotificationNames::AppBecameActiveNotification,
                           NotificationNames::AppWillResignActiveNotification,
                           NotificationNames::AppDidEnterBackgroundNotification,
                           NotificationNames::AppWillEnterForegroundNotification}) {
    center->AddObserver(name, [&](const platform::NSNotification& n) {
      EXPECT_EQ(n.Object, &hub);
      seen.push_back(n.Name);
    });
  }
  // Each flag starts at the opposite of the value checked below, so the checks pass only if the
  // trip to the background and back changed all three.
  hub.LocationAlertShown = true;
  hub.CallJustEnded = true;
  hub.BecameActive = false;
  phone->GoToBackground();
  phone->ReturnToForeground();
  // The observers were registered in another order, so this list proves the order of posting, not
  // of registration.
  EXPECT_EQ(seen, (std::vector<std::string>{NotificationNames::AppWillResignActiveNotification,
                                            NotificationNames::AppDidEnterBackgroundNotification,
                                            NotificationNames::AppWillEnterForegroundNotification,
                                            NotificationNames::AppBecameActiveNotification}));
  EXPECT_FALSE(hub.LocationAlertShown.load());
  EXPECT_FALSE(hub.CallJustEnded.load());
  EXPECT_TRUE(hub.BecameActive.load());
}

TEST_F(AppDelegateTest, NotificationPermissionAlertUnlessAllThreeTypesAreGranted) {
  // The masks hold three bits: 7 is 111, everything granted, while 6 (110) and 5 (101) each lack
  // one type and 0 lacks all.
  const std::pair<unsigned, bool> cases[] = {{7, false}, {6, true}, {5, true}, {0, true}};
  for (const auto& [granted, alerts] : cases) {
    // Set before the launch, so that the first pass already starts with its own grant. Later
    // passes reuse the running app and only register again.
    phone->Settings().NotificationTypesGranted = granted;
    if (!phone->IsAppRunning()) {
      Launch();
    }
    platform::UIApplication::SharedApplication()->RegisterUserNotificationSettings(
        platform::UIUserNotificationSettings::SettingsForTypes(7));
    phone->RunUntilIdle();
    const auto shown = phone->VisibleAlerts();
    // Stops the test on a wrong count, since shown[0] is read below.
    ASSERT_EQ(shown.size(), alerts ? 1u : 0u) << granted;
    if (alerts) {
      EXPECT_EQ(shown[0]->Title(), platform::LocalizedString(TextKeys::NotificationsOffTitleKey));
      EXPECT_EQ(shown[0]->Message(),
                platform::LocalizedString(TextKeys::NotificationsOffMessageKey));
      EXPECT_EQ(shown[0]->ButtonTitles(), std::vector<std::string>{"OK"});
      // The alert has to be gone before the next pass, which again expects exactly one.
      phone->TapAlertButton(0);
    }
  }
}

TEST_F(AppDelegateTest, TerminateSavesNothing) {
  Launch();
  // Read after the launch, so that anything the launch itself writes is part of the text compared.
  const auto before = platform::AtomicFile::Read(phone->DataFolder() / "defaults.json").Text;
  phone->Terminate();
  EXPECT_EQ(platform::AtomicFile::Read(phone->DataFolder() / "defaults.json").Text, before);
  EXPECT_EQ(AppDelegate::Current(), nullptr);
}

// The flag set on the first hub shows whether state was carried over. Comparing addresses would
// prove little, as a new object may get the old one's address, and the first reference is not used
// after the restart.
TEST_F(AppDelegateTest, RestartGivesANewHub) {
  AppDelegate& first = Launch();
  first.HasStoredPosition = true;
  phone->Restart();
  ASSERT_NE(AppDelegate::Current(), nullptr);
  EXPECT_FALSE(Hub().HasStoredPosition.load());
}

} // namespace
} // namespace zelvor::test
