/*
 * Drives the map screen's location handling on a simulated phone. A test sets the owner's answers,
 * launches the app, delivers fixes or moves the app between foreground and background, and then
 * reads the hub, the alerts and the labels. Answers set before the launch are found by the flow as
 * it starts; those set later play an owner who decides while it runs. RunUntilIdle lets queued
 * work finish, so it stands between such a change and the checks on it. The hub's own flag and the
 * location manager's state are both read in several places, because one could change without the
 * other.
 */
#include "tests/support/CaseName.h"
#include "tests/support/MapScreenFixture.h"
#include "tests/support/StateNames.h"

#include "foundation/AppDelegate.h"
#include "foundation/Application.h"
#include "foundation/MapHelper.h"
#include "foundation/NotificationNames.h"
#include "platform/location/CLLocationManager.h"

namespace zelvor::test {
namespace {

class LocationFlowTest : public MapScreenFixture {
protected:
  std::string Localized(const char* key) { return platform::LocalizedString(key); }

  // The latitude that lies the distance north of the point, on the ellipsoid.
  static double LatitudeNorthBy(double latitude, double longitude, double metres) {
    // Halves an interval of 0 to 0.01 degrees, which is about 1.1 km of latitude, so the distance
    // asked for must be shorter than that; a longer one would yield roughly the upper end.
    double low = 0.0;
    double high = 0.01;
    // Two hundred halvings are more than a double can resolve. Once the bounds are neighbours,
    // further rounds leave the result as it is.
    for (int i = 0; i < 200; ++i) {
      // The conditional below picks the variable that takes the middle. For 20 metres the first
      // middle, 0.005 degrees, lies over 500 metres away, so the upper bound comes down to it.
      const double mid = (low + high) / 2;
      (MapHelper::Distance(latitude, longitude, latitude + mid, longitude) < metres ? low : high) =
          mid;
    }
    return latitude + (low + high) / 2;
  }
};

TEST_F(LocationFlowTest, TheFirstRunWaitsForTheInformationAlert) {
  phone->Contacts().Answer(true);
  phone->Location().Answer(true);
  Launch();
  EXPECT_EQ(TopAlertMessage(), Localized(MapScreenTexts::InfoAlertMessageKey));
  // Both answers are ready before the launch, so a flow that did not wait for the alert would
  // already have asked. The journal shows that it has not.
  EXPECT_FALSE(phone->Journal().Contains("contacts", "access asked"));
  EXPECT_TRUE(phone->Journal().Texts("background-task").empty()) << "the screen begins none";
  phone->TapAlertButton(0);
  EXPECT_TRUE(Hub().ContactsGranted);
  EXPECT_TRUE(Hub().IsUpdatingLocation);
  EXPECT_TRUE(phone->FindView("btn113Call"));
  // The stored flag marks the alert as seen. Tests further down set it beforehand to go straight
  // to the access questions.
  EXPECT_TRUE(Defaults().BoolForKey(DefaultsKeys::InfoAlertShownKey));
}

// The indicator and the accuracy class by the fix's accuracy; state 2 clears the labels.
TEST_F(LocationFlowTest, IndicatorStatesFollowTheAccuracy) {
  auto& hub = LaunchWith(true, true);
  using I = LocationIndicatorState;
  using C = AccuracyClass;
  EXPECT_EQ(hub.LocationIndicatorState.load(), I::Searching);
  struct Case {
    double accuracy;
    I indicator;
    C accuracyClass;
  };
  // 200.0 still counts as good and 200.1 does not. NaN compares false with every number, so a
  // limit written as "rough when above 200" would call it good; the last row guards against that.
  const Case cases[] = {{200.0, I::Fix, C::Good},
                        {200.1, I::Searching, C::Rough},
                        {5.0, I::Fix, C::Good},
                        {std::nan(""), I::Searching, C::Rough}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accuracy);
    phone->DeliverFix(59.9, 10.7, c.accuracy);
    EXPECT_EQ(hub.LocationIndicatorState.load(), c.indicator);
    EXPECT_EQ(hub.CurrentAccuracyClass.load(), c.accuracyClass);
    if (c.indicator == I::Fix) {
      EXPECT_EQ(Text("labYourPosition"), Localized(MapScreenTexts::YourPositionKey));
    }
  }
  // The change from 3 to 2 at 200.1 m cleared the labels before this fix filled them again.
  phone->DeliverFix(59.9, 10.7, 5.0);
  // With the indicator on a fix, going back to searching empties the coordinates, while the
  // position label gets its "no position" text instead of an empty one.
  Screen()->SetLocationState(I::Searching);
  EXPECT_EQ(Text("labLocationNorth"), "");
  EXPECT_EQ(Text("labYourPosition"), Localized(MapScreenTexts::NoPositionKey));
  Screen()->SetLocationState(I::Idle);
  EXPECT_EQ(hub.LocationIndicatorState.load(), I::Idle);
  EXPECT_EQ(MapOutlet<platform::UIImageView>("imgLocationOn")->AccessibilityLabel(),
            Localized(MapScreenTexts::IndicatorIdleLabelKey));
}

TEST_F(LocationFlowTest, ThePositionLabelsReadTheFix) {
  LaunchWith(true, true);
  // The address has to be in place before the fix, because the first fix starts the lookup.
  phone->Location().SetGeocodeAnswer({"Street 1", "0000 Zelvik", "Norway"});
  phone->DeliverFix(59.91273, -10.74609, 12.4);
  // Minutes are the fraction of a degree times 60: 0.91273 gives 54.764 and 0.74609 gives 44.765.
  // The minus sign of the longitude turns into "west", and the accuracy of 12.4 is shown as 12.
  EXPECT_EQ(Text("labLocationNorth"), "59 degrees 54.764 minutes north");
  EXPECT_EQ(Text("labLocationEast"), "10 degrees 44.765 minutes west");
  EXPECT_EQ(Text("labAccuracySmall"), "Accuracy: 12 metres");
  EXPECT_EQ(Text("labTimeSmall"), "Time: 02.03.2026 08:00:00");
  EXPECT_EQ(Text("labAreaName"), "0000 Zelvik");
}

// The owner's answer for the contacts.
class DeniedLocationTest : public LocationFlowTest, public testing::WithParamInterface<bool> {};

TEST_P(DeniedLocationTest, DeniedLocationShowsTheMessageForTheContactsAnswer) {
  const bool contacts = GetParam();
  // The refusal is already in place when the app starts, so the flow finds it as a status and
  // needs no prompt.
  phone->Location().SetStatus(platform::kCLAuthorizationStatusDenied);
  auto& hub = LaunchWith(contacts, false);
  EXPECT_EQ(hub.LocationIndicatorState.load(), LocationIndicatorState::Denied);
  EXPECT_FALSE(hub.IsUpdatingLocation);
  EXPECT_EQ(TopAlertMessage(),
            Localized(contacts ? MapScreenTexts::LocationDeniedMessageKey
                               : MapScreenTexts::LocationDeniedNoContactsMessageKey));
  phone->TapAlertButton(0);
  // The launch's alert came before the app became active; once per activation from here on.
  Screen()->RestartLocationUpdates();
  phone->RunUntilIdle();
  // One alert must be up before the next tap has something to answer; the restart after that tap
  // belongs to the same activation and has to stay silent.
  ASSERT_EQ(phone->VisibleAlerts().size(), 1u);
  phone->TapAlertButton(0);
  Screen()->RestartLocationUpdates();
  phone->RunUntilIdle();
  EXPECT_TRUE(phone->VisibleAlerts().empty());
  EXPECT_FALSE(hub.LocationManager->IsUpdatingLocation());
}

// testing::Bool supplies false and true, so both messages are covered.
INSTANTIATE_TEST_SUITE_P(Contacts, DeniedLocationTest, testing::Bool(),
                         BoolNames("ContactsAllowed", "ContactsRefused"));

TEST_F(LocationFlowTest, ServicesOffLeaveTheUpdatesStopped) {
  // Permission is granted here and only the services are off. That counts as searching, not as
  // denied, and brings no alert.
  phone->Location().SetServicesEnabled(false);
  auto& hub = LaunchWith(true, true);
  EXPECT_FALSE(hub.IsUpdatingLocation);
  EXPECT_EQ(hub.LocationIndicatorState.load(), LocationIndicatorState::Searching);
  EXPECT_TRUE(phone->VisibleAlerts().empty());
  // Services go off while updates run: the next start does not claim they run.
  phone->Location().SetServicesEnabled(true);
  phone->GoToBackground();
  phone->ReturnToForeground();
  EXPECT_TRUE(hub.IsUpdatingLocation);
  phone->Location().SetServicesEnabled(false);
  phone->GoToBackground();
  phone->ReturnToForeground();
  // Going to the background has already lowered the flag, so this shows that the return does not
  // raise it again while the services are off.
  EXPECT_FALSE(hub.IsUpdatingLocation);
}

// The owner answers the location prompt after the flow read the status: the answer is heard as
// a status found at start would be, without a trip to the background.
TEST_F(LocationFlowTest, AnAnswerAtThePromptIsHeardWhenItComes) {
  using I = LocationIndicatorState;
  // Each row fixes the contacts answer before the launch and gives the location answer at the open
  // prompt. A refusal right after a call still sets the indicator to denied but raises no alert.
  const struct {
    const char* Name;
    bool Contacts;
    bool Grant;
    bool CallJustEnded;
    I Indicator;
    const char* Alert; // none: no alert
  } cases[] = {
      {"refused with contacts", true, false, false, I::Denied,
       MapScreenTexts::LocationDeniedMessageKey},
      {"refused without contacts", false, false, false, I::Denied,
       MapScreenTexts::LocationDeniedNoContactsMessageKey},
      {"refused right after a call", true, false, true, I::Denied, nullptr},
      {"granted with contacts", true, true, false, I::Fix, nullptr},
      {"granted without contacts", false, true, false, I::Fix, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each row needs a phone whose location question is still open, so the old phone is dropped
    // and a new one made.
    phone.reset();
    phone = MakePhone();
    phone->SetAppEntry(&Application::Main);
    Defaults().SetBool(true, DefaultsKeys::InfoAlertShownKey);
    // Only the contacts question gets an answer here. Location stays undecided, which keeps the
    // prompt up for the check below.
    phone->Contacts().Answer(c.Contacts);
    auto& hub = Launch();
    phone->RunUntilIdle();
    ASSERT_TRUE(phone->Location().PromptShown());
    EXPECT_EQ(hub.LocationIndicatorState.load(), I::Searching);
    EXPECT_TRUE(phone->VisibleAlerts().empty());
    // Set after the launch and before the answer, so it takes effect at the moment the answer is
    // handled.
    hub.CallJustEnded = c.CallJustEnded;
    phone->Location().Answer(c.Grant);
    phone->RunUntilIdle();
    // The fix is sent in the refused rows too, where it must not turn the denied indicator into a
    // fix.
    phone->DeliverFix(59.9, 10.7, 5.0);
    EXPECT_EQ(hub.LocationIndicatorState.load(), c.Indicator);
    EXPECT_EQ(hub.IsUpdatingLocation.load(), c.Grant);
    EXPECT_EQ(TopAlertMessage(), c.Alert != nullptr ? Localized(c.Alert) : std::string());
    EXPECT_EQ(Text("labYourPosition"),
              Localized(c.Grant ? MapScreenTexts::YourPositionKey : MapScreenTexts::NoPositionKey));
    // The alert is closed here so that the count at the end of the row sees just the alerts raised
    // by the second change.
    if (c.Alert != nullptr) {
      phone->TapAlertButton(0);
    }
    // The access changed again in the settings, in the same activation: no second alert.
    phone->Location().SetStatus(c.Grant ? platform::kCLAuthorizationStatusDenied
                                        : platform::kCLAuthorizationStatusAuthorizedWhenInUse);
    phone->RunUntilIdle();
    EXPECT_EQ(hub.IsUpdatingLocation.load(), !c.Grant);
    // A granted row ends as denied. A refused row goes back to searching, since no fix has come
    // since access was given.
    EXPECT_EQ(hub.LocationIndicatorState.load(), c.Grant ? I::Denied : I::Searching);
    // Only a refusal brings an alert, and only one not shown before in this activation.
    EXPECT_EQ(phone->VisibleAlerts().size(), c.Grant ? 1u : 0u);
  }
}

// Location services switched off or on while the flow waits for the prompt's answer or for a
// fix: the updates follow at once, and the indicator keeps searching without an alert.
TEST_F(LocationFlowTest, ServicesSwitchedWhileTheFlowWaitsAreHeard) {
  // The first round leaves the prompt unanswered, the second has location allowed before the
  // launch.
  for (const bool answered : {false, true}) {
    SCOPED_TRACE(answered ? "updates run" : "the prompt waits");
    phone.reset();
    phone = MakePhone();
    phone->SetAppEntry(&Application::Main);
    Defaults().SetBool(true, DefaultsKeys::InfoAlertShownKey);
    phone->Contacts().Answer(true);
    if (answered) {
      phone->Location().Answer(true);
    }
    auto& hub = Launch();
    phone->RunUntilIdle();
    // The hub counts the updates as running even while the prompt is open, so both rounds begin
    // from the same state.
    ASSERT_TRUE(hub.IsUpdatingLocation);
    phone->Location().SetServicesEnabled(false);
    phone->RunUntilIdle();
    EXPECT_FALSE(hub.IsUpdatingLocation);
    EXPECT_FALSE(hub.LocationManager->IsUpdatingLocation());
    EXPECT_EQ(hub.LocationIndicatorState.load(), LocationIndicatorState::Searching);
    EXPECT_TRUE(phone->VisibleAlerts().empty());
    // The app stays in the foreground throughout, so the restart can only come from the change of
    // the services themselves.
    phone->Location().SetServicesEnabled(true);
    phone->RunUntilIdle();
    EXPECT_TRUE(hub.IsUpdatingLocation);
    EXPECT_TRUE(hub.LocationManager->IsUpdatingLocation());
  }
}

// An answer given while the app is in the background is heard when it comes back.
TEST_F(LocationFlowTest, AnAnswerInTheBackgroundWaitsForTheForeground) {
  Defaults().SetBool(true, DefaultsKeys::InfoAlertShownKey);
  phone->Contacts().Answer(true);
  auto& hub = Launch();
  phone->RunUntilIdle();
  phone->GoToBackground();
  // Changed behind the app's back: the queue runs empty afterwards and still no alert appears
  // until the app returns.
  phone->Location().SetStatus(platform::kCLAuthorizationStatusDenied);
  phone->RunUntilIdle();
  EXPECT_FALSE(hub.LocationManager->IsUpdatingLocation());
  EXPECT_TRUE(phone->VisibleAlerts().empty());
  phone->ReturnToForeground();
  EXPECT_EQ(hub.LocationIndicatorState.load(), LocationIndicatorState::Denied);
  EXPECT_EQ(TopAlertMessage(), Localized(MapScreenTexts::LocationDeniedMessageKey));
}

TEST_F(LocationFlowTest, RefusedContactsWithUndecidedLocationStartUpdatesWithoutAlert) {
  // Location is still undecided when the flow reads its status, so the missing contacts go
  // unmentioned at this start although the updates run.
  auto& hub = LaunchWith(false, true);
  EXPECT_FALSE(hub.ContactsGranted);
  EXPECT_TRUE(hub.IsUpdatingLocation);
  EXPECT_TRUE(phone->VisibleAlerts().empty());
  // Once location is allowed, the next start warns about the contacts, once per activation.
  phone->GoToBackground();
  phone->ReturnToForeground();
  EXPECT_EQ(TopAlertMessage(), Localized(MapScreenTexts::ContactsMissingMessageKey));
}

TEST_F(LocationFlowTest, TheAreaNameIsLookedUpAgainOnlyAfterTwentyMetres) {
  LaunchWith(true, true);
  phone->Location().SetGeocodeAnswer({"Street 1", "Area"});
  phone->DeliverFix(59.9, 10.7, 5.0);
  EXPECT_EQ(phone->Location().GeocodeLookups(), 1) << "the first fix";
  // 19.99 metres from the first fix is just under the limit, so the lookup count stays at one.
  phone->DeliverFix(LatitudeNorthBy(59.9, 10.7, 19.99), 10.7, 5.0);
  EXPECT_EQ(phone->Location().GeocodeLookups(), 1);
  // This fix is 20.1 metres from the first but only about 0.11 from the second. The new lookup
  // therefore shows that the distance is taken from the place last looked up, not from the last
  // fix.
  phone->DeliverFix(LatitudeNorthBy(59.9, 10.7, 20.1), 10.7, 5.0);
  EXPECT_EQ(phone->Location().GeocodeLookups(), 2);
}

TEST_F(LocationFlowTest, TheAreaNameFollowsTheAddressLines) {
  LaunchWith(true, true);
  struct Case {
    std::vector<std::string> lines;
    std::string shown;
  };
  // The second address line is the one shown. A lone line leaves the label empty, and an address
  // without lines brings the "no position" text.
  const Case cases[] = {{{"Only line"}, ""},
                        {{}, Localized(MapScreenTexts::NoPositionKey)},
                        {{"One", "Two", "Three"}, "Two"}};
  double latitude = 10.0;
  for (const auto& c : cases) {
    phone->Location().SetGeocodeAnswer(c.lines);
    // A whole degree is about 111 km, far beyond the twenty metres, so each row triggers its own
    // lookup.
    latitude += 1.0;
    phone->DeliverFix(latitude, 10.0, 5.0);
    EXPECT_EQ(MapOutlet<platform::UILabel>("labAreaName")->Text(), c.shown);
  }
  // A failed lookup keeps the name.
  phone->Location().SetGeocodeError("offline");
  // Moved by another degree so that a lookup really is made and fails; a fix close by would keep
  // the name without testing the error.
  phone->DeliverFix(latitude + 1.0, 10.0, 5.0);
  EXPECT_EQ(MapOutlet<platform::UILabel>("labAreaName")->Text(), "Two");
}

TEST_F(LocationFlowTest, BackgroundStopsTheUpdatesUnlessACallIsConnected) {
  auto& hub = LaunchWith(true, true);
  phone->GoToBackground();
  EXPECT_FALSE(hub.IsUpdatingLocation);
  EXPECT_FALSE(hub.LocationManager->IsUpdatingLocation());
  phone->ReturnToForeground();
  EXPECT_TRUE(hub.IsUpdatingLocation);
  // Puts the screen in a call without playing one; the flag stays set for the further cycles
  // below.
  Screen()->SetInCallForTesting(true);
  phone->GoToBackground();
  EXPECT_TRUE(hub.IsUpdatingLocation);
  // After several cycles each fix still reaches the handler once.
  phone->ReturnToForeground();
  for (int i = 0; i < 2; ++i) {
    phone->GoToBackground();
    phone->ReturnToForeground();
  }
  // Counts the posts for a single fix. Were each return to the foreground to register the handler
  // again, the count would exceed one.
  int updates = 0;
  auto token = platform::NSNotificationCenter::DefaultCenter()->AddObserver(
      NotificationNames::LocationUpdatedNotification,
      [&](const platform::NSNotification&) { ++updates; });
  phone->DeliverFix(59.9, 10.7, 5.0);
  EXPECT_EQ(updates, 1);
  // The observer writes to a local variable by reference, so it has to go before the test ends.
  platform::NSNotificationCenter::DefaultCenter()->RemoveObserver(token);
  EXPECT_TRUE(hub.HasPositionFix);
}

} // namespace
} // namespace zelvor::test
