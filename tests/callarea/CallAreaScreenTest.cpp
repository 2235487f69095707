/*
 * Runs the app on the simulated phone with the call-area screen first, and checks what the screen
 * shows and posts as reception, position fixes and calls change. A typical test launches the app,
 * sends an event through the phone, lets the main thread go idle, and then reads the hub's flags,
 * the display state, the table's rows or the view frames. Some events arrive on other threads, so
 * a read made before the phone is idle could still find the earlier state.
 */
#include "foundation/NotificationNames.h"
#include "foundation/TextKeys.h"
#include "platform/base/Timer.h"
#include "platform/telephony/CTTelephonyNetworkInfo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "screens/callarea/CallAreaTexts.h"
#include "screens/callarea/DisplayState.h"
#include "screens/callarea/ReadInfoTableCell.h"
#include "screens/callarea/SmallInfoTableCell.h"
#include "screens/info/InfoViewController.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/callarea/CallAreaFixture.h"
#include "tests/support/StateNames.h"

#include <cmath>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
using T = CallAreaTexts;

class CallAreaScreenTest : public CallAreaFixture {
protected:
  // The table's lower edge in its parent's coordinates. Comparing it with CallAreaBottom is
  // meaningful only while the table and the call area share one coordinate system.
  double TableBottom() {
    const auto frame = Table().Frame();
    return frame.Origin.Y + frame.Size.Height;
  }
  // Goes through the outlet and not FindView, because FindView gives null while the area is
  // hidden, and the edge is needed then too, as the line the table should reach.
  double CallAreaBottom() {
    const auto frame = Outlet<platform::UIView>(*Screen(), "viewCallArea")->Frame();
    return frame.Origin.Y + frame.Size.Height;
  }
};

TEST_F(CallAreaScreenTest, ReceptionWithoutAFixShowsTheCallButtonsOverAnEmptyTable) {
  auto& hub = LaunchApp();
  EXPECT_TRUE(hub.HasReception);
  EXPECT_EQ(State(), DisplayState::None);
  EXPECT_EQ(Rows(), 0);
  EXPECT_NE(phone->FindView("viewCallArea"), nullptr);
  // With the area shown, the table stops CallAreaInset above the area's lower edge. Once the radio
  // is lost, it reaches down to that edge.
  EXPECT_DOUBLE_EQ(TableBottom(), CallAreaBottom() - hub.CallAreaInset);
  auto navigation = Screen()->NavigationController();
  ASSERT_NE(navigation, nullptr);
  EXPECT_NE(
      navigation->NavigationBar().BackgroundImageForBarMetrics(platform::UIBarMetrics::Default),
      nullptr);
}

TEST_F(CallAreaScreenTest, WithReceptionNoRowLiesUnderTheCallButtons) {
  auto& hub = LaunchApp();
  Fix(59.91273, 10.74609, 65.0);
  ASSERT_TRUE(hub.HasReception);
  const auto area = Outlet<platform::UIView>(*Screen(), "viewCallArea")->Frame();
  EXPECT_LE(TableBottom(), area.Origin.Y);
  // Everything of a call button lies within the area.
  for (const auto& view : Outlet<platform::UIView>(*Screen(), "viewCallArea")->Subviews()) {
    // A subview's frame is measured from the area's own origin, so its lower edge is held against
    // the area's height alone.
    const auto frame = view->Frame();
    EXPECT_LE(frame.Origin.Y + frame.Size.Height, area.Size.Height)
        << view->AccessibilityIdentifier();
  }
}

TEST_F(CallAreaScreenTest, LosingTheRadioHidesTheCallAreaAndShowsTheNoFixNotice) {
  auto& hub = LaunchApp();
  auto reception = Count(NotificationNames::ReceptionChangedNotification);
  // The carrier update arrives on a telephony thread.
  phone->SetRadioAccessTechnology(std::nullopt);
  phone->RunUntilIdle();
  EXPECT_FALSE(hub.HasReception);
  EXPECT_GE(reception->load(), 1);
  EXPECT_EQ(phone->FindView("viewCallArea"), nullptr);
  EXPECT_DOUBLE_EQ(TableBottom(), CallAreaBottom());
  EXPECT_EQ(State(), DisplayState::NoReceptionNoFix);
  EXPECT_EQ(RowKinds(), (std::vector<std::string>{T::CellIdB, T::CellIdA}));
  EXPECT_DOUBLE_EQ(Table().Delegate()->HeightForRowAtIndexPath(Table(), {0, 0}), 55.0);
  EXPECT_DOUBLE_EQ(Table().Delegate()->HeightForRowAtIndexPath(Table(), {0, 1}), 98.0);

  phone->SetRadioAccessTechnology(platform::CTRadioAccessTechnologyLTE);
  phone->RunUntilIdle();
  EXPECT_TRUE(hub.HasReception);
  EXPECT_NE(phone->FindView("viewCallArea"), nullptr);
  // Reception is back but there is still no fix, so the two notice rows have no state to belong to
  // and the screen returns to None.
  EXPECT_EQ(State(), DisplayState::None);
}

TEST_F(CallAreaScreenTest, TheTickReTestsReceptionOnItsThreadAndPostsTheTick) {
  auto& hub = LaunchApp();
  auto ticks = Count(NotificationNames::TimeTickNotification);
  // A change the watched object does not report: only the tick finds it.
  phone->Telephony().SetRadioAccessTechnology(std::nullopt);
  // Forced to true so that the false read after three seconds can come only from the tick's own
  // check.
  hub.HasReception = true;
  AdvanceAndSettle(3s);
  EXPECT_EQ(ticks->load(), 1);
  EXPECT_FALSE(hub.HasReception);
  EXPECT_EQ(phone->FindView("viewCallArea"), nullptr);
  AdvanceAndSettle(6s);
  // Six more seconds bring the ticks due at 6 and 9 seconds: 1 + 2 = 3.
  EXPECT_EQ(ticks->load(), 3);
}

// Observers know the screen's news by its sender, whichever of its parts heard it; a tick tests
// reception, then again as it posts the tick.
TEST_F(CallAreaScreenTest, WhatTheScreenHearsIsPostedWithTheScreenAsSender) {
  LaunchApp();
  // The address is only an identity to compare with the sender of each post. The navigation stack
  // keeps the screen alive meanwhile, so no other object can take the same address.
  const void* screen = Screen().get();
  auto ticks = Count(NotificationNames::TimeTickNotification, screen);
  auto receptions = Count(NotificationNames::ReceptionChangedNotification, screen);
  auto calls = Count(NotificationNames::CallStateChangedNotification, screen);
  auto headings = Count(NotificationNames::HeadingUpdatedNotification, screen);
  auto fixes = Count(NotificationNames::LocationUpdatedNotification, screen);
  AdvanceAndSettle(3s);
  EXPECT_EQ(ticks->load(), 1);
  EXPECT_EQ(receptions->load(), 2);
  phone->CallEvent("dialing");
  phone->RunUntilIdle();
  EXPECT_EQ(calls->load(), 1);
  phone->DeliverHeading(45.0);
  phone->RunUntilIdle();
  EXPECT_EQ(headings->load(), 1);
  Fix(59.9, 10.7, 30.0);
  EXPECT_EQ(fixes->load(), 1);
}

TEST_F(CallAreaScreenTest, SimulatedLossOfReceptionChoosesTheNoReceptionStatesButKeepsTheLayout) {
  auto& hub = LaunchApp();
  hub.SimulateNoReception = true;
  // The simulated loss is set before the fix arrives, so the state is chosen with it in force. An
  // accuracy of 65 is within the limit of 200, hence the good-fix variant of the no-reception
  // states.
  Fix(59.9, 10.7, 65.0);
  EXPECT_EQ(State(), DisplayState::NoReceptionGoodFix);
  EXPECT_NE(phone->FindView("viewCallArea"), nullptr);
}

TEST_F(CallAreaScreenTest, AGoodFixWithReceptionIsReadOutAsASentence) {
  auto& hub = LaunchApp();
  auto located = Count(NotificationNames::LocationUpdatedNotification);
  Fix(59.91273, 10.74609, 65.0);
  EXPECT_EQ(located->load(), 1);
  EXPECT_TRUE(hub.HasCurrentPosition);
  EXPECT_EQ(hub.CurrentAccuracyClass.load(), AccuracyClass::Good);
  EXPECT_EQ(State(), DisplayState::GoodFix);
  auto read = CellAt<ReadInfoTableCell>(0);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Outlet<platform::UILabel>(*read, "labHeader")->Text(),
            Text(T::ReadInfoHeaderKey) + ": ");
  // Degrees are cut to whole numbers and the rest is read as minutes with three decimals: 0.91273
  // * 60 = 54.7638 gives 54.764, and 0.74609 * 60 = 44.7654 gives 44.765.
  EXPECT_EQ(Outlet<platform::UILabel>(*read, "labLabel")->Text(),
            "\"" + Text(T::ReadCurrentKey) + " " + Text(T::ReadIntroKey) + ": " +
                Text(T::LatitudeWordKey) + " 59 " + Text(MapScreenTexts::DegreesWordKey) +
                " 54.764 " + Text(MapScreenTexts::MinutesWordKey) + ", " +
                Text(T::LongitudeWordKey) + " 10 " + Text(MapScreenTexts::DegreesWordKey) +
                " 44.765 " + Text(MapScreenTexts::MinutesWordKey) + ".\"");
  auto accuracy = CellAt<SmallInfoTableCell>(1);
  ASSERT_NE(accuracy, nullptr);
  EXPECT_EQ(Outlet<platform::UILabel>(*accuracy, "labLabel")->Text(),
            Text(T::CurrentGoodAccuracyKey) + " 65" + Text(T::MetresUnitKey));
  EXPECT_DOUBLE_EQ(Outlet<platform::UIImageView>(*accuracy, "imgImage")->Alpha(), 0.4);
}

TEST_F(CallAreaScreenTest, TheAccuracyLimitSeparatesGoodFromRough) {
  auto& hub = LaunchApp();
  using C = AccuracyClass;
  // The limit itself still counts as good: 200.0 is Good and 200.1 is Rough. The 5.0 that follows
  // shows that a rough class is replaced by the next good fix. A negative accuracy lies below the
  // limit and is Good, while NaN, which fails every ordered comparison, has to end as Rough.
  const std::vector<std::pair<double, C>> cases = {
      {200.0, C::Good}, {200.1, C::Rough}, {5.0, C::Good}, {-1.0, C::Good}, {NAN, C::Rough}};
  for (const auto& [accuracy, expected] : cases) {
    Fix(59.9, 10.7, accuracy);
    EXPECT_EQ(hub.CurrentAccuracyClass.load(), expected) << accuracy;
  }
}

TEST_F(CallAreaScreenTest, AFixTurnsTooOldAt300SecondsOnTheNextAppearance) {
  // A plain controller stands in for the information screen, which is only needed here as
  // something to push and pop.
  platform::UIStoryboard::Main().RegisterScene(
      InfoViewController::ClassName, [] { return std::make_shared<platform::UIViewController>(); });
  auto& hub = LaunchApp();
  // The empty position has the minimum date: too old from the start.
  EXPECT_EQ(hub.CurrentAccuracyClass.load(), AccuracyClass::None);
  Fix(59.9, 10.7, 30.0);
  // Leaving for the information screen and coming back makes the call-area screen appear again,
  // and that is the moment at which the age of the fix is looked at.
  const auto reappear = [&] {
    phone->Tap("btnInfoView");
    phone->TapBackButton();
  };
  AdvanceAndSettle(299s);
  reappear();
  EXPECT_EQ(hub.CurrentAccuracyClass.load(), AccuracyClass::Good);
  AdvanceAndSettle(1s);
  // The fix is now 300 seconds old and the ticks have gone on all the while, yet the class stays
  // Good until the screen appears again. At 299 seconds even an appearance left it alone.
  EXPECT_EQ(hub.CurrentAccuracyClass.load(), AccuracyClass::Good);
  reappear();
  EXPECT_EQ(hub.CurrentAccuracyClass.load(), AccuracyClass::None);
  EXPECT_EQ(State(), DisplayState::None);
}

TEST_F(CallAreaScreenTest, CallEventsSetTheCallFlagAndRefreshTheStateOnTheMainThread) {
  auto& hub = LaunchApp();
  // A fix comes first so that the call flag has a visible effect: it moves the state between
  // GoodFix and GoodFixInCall.
  Fix(59.9, 10.7, 30.0);
  auto changes = Count(NotificationNames::CallStateChangedNotification);
  const std::vector<std::pair<std::string, bool>> events = {
      {"dialing", true}, {"connected", true}, {"disconnected", false}, {"incoming", true}};
  for (const auto& [event, active] : events) {
    phone->CallEvent(event);
    phone->RunUntilIdle();
    EXPECT_EQ(hub.IsCallActive, active) << event;
    EXPECT_EQ(State(), active ? DisplayState::GoodFixInCall : DisplayState::GoodFix) << event;
  }
  // One post for each event, not for each change of the flag: "connected" finds the flag already
  // set by "dialing" and is posted all the same.
  EXPECT_EQ(changes->load(), 4);
}

// The screen asks for the reminders' notification types as it loads.
TEST_F(CallAreaScreenTest, AllowedNotificationTypesNeedNoAlert) {
  LaunchApp();
  EXPECT_TRUE(AlertTitles().empty());
  // The missing alert alone would also fit a screen that never asked. The console line shows that
  // the answer came and was handled.
  EXPECT_TRUE(phone->Journal().Contains("console", T::NotificationsAllowedLine));
}

TEST_F(CallAreaScreenTest, ARefreshThatFindsTheSameStateDoesNotReload) {
  LaunchApp();
  Fix(59.9, 10.7, 30.0);
  // Read after the first fix, so that the move from None to GoodFix is not counted. The second fix
  // has other coordinates and a better accuracy but leads to the same state, and the count has to
  // stand still.
  const int reloads = Table().ReloadCount();
  Fix(59.91, 10.71, 20.0);
  // A tab choice refreshes the state; without a stored position the tab changes nothing.
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::FirstTabSelectedNotification);
  EXPECT_EQ(Table().ReloadCount(), reloads);
}

TEST_F(CallAreaScreenTest, TheInfoButtonPushesTheInformationScreen) {
  auto information = std::make_shared<platform::UIViewController>();
  // The factory hands out the one instance made above, which lets the test compare the pushed
  // controller by identity.
  platform::UIStoryboard::Main().RegisterScene(InfoViewController::ClassName,
                                               [&] { return information; });
  LaunchApp();
  phone->Tap("btnInfoView");
  EXPECT_EQ(phone->TopViewController(), information);
  EXPECT_EQ(information->NavigationController(), Screen()->NavigationController());
  phone->TapBackButton();
  EXPECT_EQ(phone->TopViewController(), Screen());
}

TEST_F(CallAreaScreenTest, ThePlatformKnowsTheScreensCellsAndSourceByName) {
  // No launch is needed for this: the names have to be known to the registry without a running
  // screen. A name that is misspelt or not registered gives null, and the message tells which one.
  for (const char* name :
       {ZelvorViewController::ClassName, "ConfirmDeleteViewController",
        ZelvorTableViewSource::ClassName, "ButtonTableCell", "DirectionInfoTableCell",
        "ReadInfoTableCell", "SmallInfoButtonTableCell", "SmallInfoTableCell", "SmallTextTableCell",
        "TabTableCell", "TopInfoTableCell", "TopInfoDoubleTableCell", "TopInfoSpinnerTableCell"}) {
    EXPECT_NE(platform::ClassRegistry::Create(name), nullptr) << name;
  }
}

} // namespace
} // namespace zelvor::test
