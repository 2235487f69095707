/*
 * Drives the call area screen through the life of a stored position: storing a fix, showing it
 * under the two tabs, removing it after a confirmation, and finding it again after a restart. The
 * tests follow a tap into the hub's fields, the values in the defaults and the table, whose rows
 * change in kind and number with the display state. The fixed row indexes given to CellAt
 * therefore hold only for the state the screen is in at that point. Restart stands for a new run:
 * the stored position returns from the defaults, while the current one is unknown until Fix
 * delivers it.
 */
#include "foundation/DefaultsKeys.h"
#include "foundation/NotificationNames.h"
#include "platform/telephony/CTTelephonyNetworkInfo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISegmentedControl.h"
#include "screens/callarea/ButtonTableCell.h"
#include "screens/callarea/CallAreaTexts.h"
#include "screens/callarea/ConfirmDeleteViewController.h"
#include "screens/callarea/DirectionInfoTableCell.h"
#include "screens/callarea/DisplayState.h"
#include "screens/callarea/ReadInfoTableCell.h"
#include "screens/callarea/SmallInfoButtonTableCell.h"
#include "screens/callarea/SmallInfoTableCell.h"
#include "screens/callarea/TabTableCell.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/callarea/CallAreaFixture.h"
#include "tests/support/StateNames.h"
#include "tests/support/TempFolder.h"

#include <fstream>

namespace zelvor::test {
namespace {

using T = CallAreaTexts;

class StoredPositionTest : public CallAreaFixture {
protected:
  // A fix without reception, stored with the table's store button.
  AppDelegate& StoreAFix(double accuracy) {
    // Reception goes before the launch, so the screen comes up in a no-reception state, where the
    // store button is in row 2.
    phone->SetRadioAccessTechnology(std::nullopt);
    auto& hub = LaunchApp();
    Fix(59.91273, 10.74609, accuracy);
    // The class turns on 200 m: 65 gives a good fix, 350 a rough one, and exactly 200 would still
    // count as good here.
    EXPECT_EQ(State(), accuracy > 200.0 ? DisplayState::NoReceptionRoughFix
                                        : DisplayState::NoReceptionGoodFix);
    auto button = CellAt<ButtonTableCell>(2);
    EXPECT_NE(button, nullptr);
    // EXPECT_NE lets the run go on after a failure, and ASSERT_NE cannot be used in a function
    // that returns a value, so a null button has to be skipped by hand.
    if (button) {
      Outlet<platform::UIButton>(*button, "btnButton")
          ->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
    }
    return hub;
  }

  void WithReception() {
    phone->SetRadioAccessTechnology(platform::CTRadioAccessTechnologyLTE);
    phone->RunUntilIdle();
  }

  // Null when another screen is on top, so the same call also tells whether the confirmation has
  // closed.
  std::shared_ptr<ConfirmDeleteViewController> Confirmation() {
    return std::dynamic_pointer_cast<ConfirmDeleteViewController>(phone->TopViewController());
  }
};

TEST_F(StoredPositionTest, StoringKeepsTheFixInTheHubAndTheDefaults) {
  auto& hub = StoreAFix(65.0);
  EXPECT_TRUE(hub.HasStoredPosition);
  EXPECT_EQ(hub.StoredAccuracyClass.load(), AccuracyClass::Good);
  EXPECT_DOUBLE_EQ(hub.StoredPosition->Latitude(), 59.91273);
  EXPECT_DOUBLE_EQ(Defaults().DoubleForKey(DefaultsKeys::StoredLatitudeKey), 59.91273);
  EXPECT_DOUBLE_EQ(Defaults().DoubleForKey(DefaultsKeys::StoredAccuracyKey), 65.0);
  EXPECT_EQ(State(), DisplayState::NoReceptionStoredGood);
  EXPECT_EQ(Rows(), 7);
  EXPECT_EQ(RowKinds()[2], T::CellIdSmallInfo);

  phone->Restart();
  phone->RunUntilIdle();
  // Read through Hub() anew, not through the reference from before the restart; the value can come
  // only from what was kept across runs.
  EXPECT_TRUE(Hub().HasStoredPosition);
  EXPECT_DOUBLE_EQ(Hub().StoredPosition->Longitude(), 10.74609);
}

TEST_F(StoredPositionTest, ARoughStoredPositionWithReceptionSwitchesViewsWithTheTab) {
  auto& hub = StoreAFix(350.0);
  EXPECT_EQ(hub.StoredAccuracyClass.load(), AccuracyClass::Rough);
  EXPECT_EQ(State(), DisplayState::NoReceptionStoredRough);
  WithReception();
  EXPECT_EQ(State(), DisplayState::StoredRoughStoredTab);
  EXPECT_EQ(Rows(), 6);
  auto read = CellAt<ReadInfoTableCell>(1);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Type(), CellPosition::Stored);

  auto second = Count(NotificationNames::SecondTabSelectedNotification);
  // Both counts are set up before the tap, so the tap must account for exactly one post and one
  // table reload.
  const int reloads = Table().ReloadCount();
  phone->TapSegment("segSegmentedControl", 1);
  EXPECT_EQ(second->load(), 1);
  EXPECT_EQ(hub.SelectedTab.load(), SelectedTab::Current);
  EXPECT_EQ(State(), DisplayState::StoredRoughCurrentTab);
  EXPECT_EQ(Rows(), 4);
  EXPECT_EQ(Table().ReloadCount(), reloads + 1);
  // Fetched after the reload: the tab cell has to come up showing segment 1 and not fall back to
  // the first.
  auto tab = CellAt<TabTableCell>(0);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(
      Outlet<platform::UISegmentedControl>(*tab, "segSegmentedControl")->SelectedSegmentIndex(), 1);

  auto first = Count(NotificationNames::FirstTabSelectedNotification);
  phone->TapSegment("segSegmentedControl", 0);
  EXPECT_EQ(first->load(), 1);
  EXPECT_EQ(State(), DisplayState::StoredRoughStoredTab);

  phone->CallEvent("connected");
  phone->RunUntilIdle();
  EXPECT_EQ(State(), DisplayState::StoredRoughStoredTabInCall);
  EXPECT_EQ(Rows(), 6);
}

TEST_F(StoredPositionTest, DeclinedConfirmationKeepsThePositionAndConfirmedRemovesIt) {
  auto& hub = StoreAFix(65.0);
  auto removals = Count(NotificationNames::RemoveStoredPositionNotification);
  auto deleteCell = CellAt<SmallInfoButtonTableCell>(4);
  ASSERT_NE(deleteCell, nullptr);
  EXPECT_EQ(Outlet<platform::UIButton>(*deleteCell, "btnButton")
                ->TitleForState(platform::UIControlStateNormal),
            Text(T::DeleteStoredTitleKey));
  Outlet<platform::UIButton>(*deleteCell, "btnButton")
      ->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
  phone->RunUntilIdle();
  auto confirmation = Confirmation();
  ASSERT_NE(confirmation, nullptr);
  EXPECT_EQ(Outlet<platform::UILabel>(*confirmation, "labHeader")->Text(),
            Text(T::ConfirmDeleteHeaderKey));

  phone->Tap("btnRemoveStoredPosition");
  ASSERT_EQ(phone->VisibleAlerts().size(), 1u);
  EXPECT_EQ(phone->VisibleAlerts()[0]->ButtonTitles(),
            (std::vector<std::string>{Text(T::RemoveAlertConfirmKey),
                                      Text(MapScreenTexts::NoButtonKey)}));
  phone->TapAlertButton(1);
  EXPECT_TRUE(phone->VisibleAlerts().empty());
  // Declining closes the alert alone: the same confirmation object is still on top and no removal
  // was posted.
  EXPECT_EQ(Confirmation(), confirmation);
  EXPECT_TRUE(hub.HasStoredPosition);
  EXPECT_EQ(removals->load(), 0);

  phone->Tap("btnRemoveStoredPosition");
  phone->TapAlertButton(0);
  EXPECT_EQ(removals->load(), 1);
  EXPECT_EQ(Confirmation(), nullptr);
  EXPECT_FALSE(hub.HasStoredPosition);
  EXPECT_DOUBLE_EQ(Defaults().DoubleForKey(DefaultsKeys::StoredLatitudeKey), 0.0);
  EXPECT_DOUBLE_EQ(Defaults().DoubleForKey(DefaultsKeys::StoredLongitudeKey), 0.0);
  // The fix of this run is still known, so the state falls back to the one before storing, not to
  // one without a fix.
  EXPECT_EQ(State(), DisplayState::NoReceptionGoodFix);

  // A removal that cleared only the hub would let the position come back from the defaults here.
  phone->Restart();
  phone->RunUntilIdle();
  EXPECT_FALSE(Hub().HasStoredPosition);
}

TEST_F(StoredPositionTest, AStoreTapBeforeTheFirstFixOfTheRunKeepsTheStoredPosition) {
  StoreAFix(65.0);
  // A new run: the stored position is back, the current one is not known yet.
  phone->Restart();
  phone->RunUntilIdle();
  WithReception();
  // These two together are the case under test: a stored position to lose and no current one to
  // replace it.
  ASSERT_TRUE(Hub().HasStoredPosition);
  ASSERT_FALSE(Hub().HasCurrentPosition);
  phone->TapSegment("segSegmentedControl", 1);
  ASSERT_EQ(State(), DisplayState::StoredGoodCurrentTab);
  // With reception and the current tab the store button is in row 1, not in row 2 as in StoreAFix.
  auto button = CellAt<ButtonTableCell>(1);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(Outlet<platform::UIButton>(*button, "btnButton")
                ->TitleForState(platform::UIControlStateNormal),
            Text(T::StorePositionTitleKey));
  Outlet<platform::UIButton>(*button, "btnButton")
      ->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
  StorePosition();
  EXPECT_TRUE(Hub().HasStoredPosition);
  EXPECT_DOUBLE_EQ(Hub().StoredPosition->Latitude(), 59.91273);
  EXPECT_DOUBLE_EQ(Defaults().DoubleForKey(DefaultsKeys::StoredLatitudeKey), 59.91273);

  // The restart reads the defaults once more, so a write of the empty record behind an unchanged
  // hub would show here.
  phone->Restart();
  phone->RunUntilIdle();
  EXPECT_TRUE(Hub().HasStoredPosition);
  EXPECT_DOUBLE_EQ(Hub().StoredPosition->Longitude(), 10.74609);

  // A real fix replaces it.
  Fix(60.39299, 5.32415, 30.0);
  StorePosition();
  EXPECT_DOUBLE_EQ(Hub().StoredPosition->Latitude(), 60.39299);
  phone->Restart();
  phone->RunUntilIdle();
  EXPECT_DOUBLE_EQ(Hub().StoredPosition->Latitude(), 60.39299);
}

// Measured from the empty record at 0, 0, the distance would be thousands of kilometres and the
// arrival mark would claim the user is there.
TEST_F(StoredPositionTest, DistanceAndDirectionSayThePositionIsNotKnownBeforeTheFirstFix) {
  StoreAFix(65.0);
  phone->Restart();
  phone->RunUntilIdle();
  // With a heading present, the position is the one thing the direction row still lacks.
  phone->DeliverHeading(0.0);
  ASSERT_EQ(State(), DisplayState::NoReceptionStoredGood);
  const std::string unknown = Text(T::PositionUnknownKey);
  // Both cells are held on to until the end: the later checks read these same objects, so a
  // heading or a fix has to update them in place.
  auto distance = CellAt<SmallInfoTableCell>(5);
  auto direction = CellAt<DirectionInfoTableCell>(6);
  ASSERT_NE(distance, nullptr);
  ASSERT_NE(direction, nullptr);
  EXPECT_EQ(Outlet<platform::UILabel>(*distance, "labLabel")->Text(),
            Text(T::DistanceLabelKey) + " " + unknown);
  EXPECT_EQ(Outlet<platform::UILabel>(*direction, "labLabel")->Text(),
            Text(T::DirectionLabelKey) + ": " + unknown);
  EXPECT_TRUE(Outlet<platform::UIImageView>(*direction, "imgCheck")->IsHidden());
  EXPECT_TRUE(Outlet<platform::UIImageView>(*direction, "imgImage")->IsHidden());
  phone->DeliverHeading(90.0);
  EXPECT_TRUE(Outlet<platform::UIImageView>(*direction, "imgCheck")->IsHidden());
  EXPECT_TRUE(Outlet<platform::UIImageView>(*direction, "imgImage")->IsHidden());

  // The first fix, about 1.1 km south of the stored position: the live cells measure from it.
  Fix(59.90273, 10.74609, 20.0);
  EXPECT_EQ(Outlet<platform::UILabel>(*distance, "labLabel")->Text().find(unknown),
            std::string::npos)
      << Outlet<platform::UILabel>(*distance, "labLabel")->Text();
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test. The latitudes differ by 0.01 degree, about 1112 m, hence the digits 111, with the last
  // one left open to the way of reckoning.
  EXPECT_EQ(Outlet<platform::UILabel>(*distance, "labLabel")
                ->Text()
                .rfind(Text(T::DistanceLabelKey) + " 111", 0),
            0u)
      << Outlet<platform::UILabel>(*distance, "labLabel")->Text();
  EXPECT_EQ(Outlet<platform::UILabel>(*direction, "labLabel")->Text(), Text(T::DirectionLabelKey));
  EXPECT_TRUE(Outlet<platform::UIImageView>(*direction, "imgCheck")->IsHidden());
  EXPECT_FALSE(Outlet<platform::UIImageView>(*direction, "imgImage")->IsHidden());
}

// The empty record's accuracy of 0 m would read as a perfect fix.
TEST_F(StoredPositionTest, TheCurrentAccuracySaysThePositionIsNotKnownBeforeTheFirstFix) {
  struct Case {
    double storedAccuracy;
    DisplayState state;
    const char* opening;
  };
  // The stored accuracy picks the variant: 350 lies above 200 m, 65 below. The opening is what the
  // line says before the fix.
  const Case cases[] = {{350.0, DisplayState::StoredRoughCurrentTab, T::CurrentRoughAccuracyKey},
                        {65.0, DisplayState::StoredGoodCurrentTab, T::CurrentGoodAccuracyKey}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storedAccuracy);
    // The first case launches the app; the next finds it running and stores over the position the
    // case before left behind.
    if (phone->IsAppRunning()) {
      Fix(59.91273, 10.74609, c.storedAccuracy);
      StorePosition();
    } else {
      StoreAFix(c.storedAccuracy);
    }
    // A new run with reception, the current tab chosen before any fix.
    phone->Restart();
    phone->RunUntilIdle();
    WithReception();
    ASSERT_FALSE(Hub().HasCurrentPosition);
    phone->TapSegment("segSegmentedControl", 1);
    ASSERT_EQ(State(), c.state);
    auto accuracy = CellAt<SmallInfoTableCell>(2);
    ASSERT_NE(accuracy, nullptr);
    EXPECT_EQ(Outlet<platform::UILabel>(*accuracy, "labLabel")->Text(),
              Text(c.opening) + " " + Text(T::PositionUnknownKey));

    // The first fix: the line follows it, and says how good it is itself.
    Fix(59.90273, 10.74609, 20.0);
    EXPECT_EQ(Outlet<platform::UILabel>(*accuracy, "labLabel")->Text(),
              Text(T::CurrentGoodAccuracyKey) + " 20" + Text(T::MetresUnitKey));
  }
}

// In the current tab the accuracy row's variant comes from the stored position's class; the
// current fix's line says how good that fix is, not how good the stored one was: "good" beside
// 350 m, or "rough" beside 12 m, would mislead whoever reads it out.
TEST_F(StoredPositionTest, TheCurrentTabCallsTheCurrentFixGoodOrRoughByItsOwnAccuracy) {
  struct Case {
    double storedAccuracy;
    double currentAccuracy;
    const char* opening;
    const char* image;
  };
  // Every pairing of a rough or good stored accuracy with a rough or good current one; opening and
  // image follow the second number in all four.
  const Case cases[] = {
      {350.0, 12.0, T::CurrentGoodAccuracyKey, T::GoodAccuracyImageName},
      {350.0, 350.0, T::CurrentRoughAccuracyKey, T::RoughAccuracyImageName},
      {65.0, 350.0, T::CurrentRoughAccuracyKey, T::RoughAccuracyImageName},
      {65.0, 12.0, T::CurrentGoodAccuracyKey, T::GoodAccuracyImageName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.storedAccuracy) + " stored, " +
                 std::to_string(c.currentAccuracy) + " now");
    if (phone->IsAppRunning()) {
      Fix(59.91273, 10.74609, c.storedAccuracy);
      StorePosition();
    } else {
      StoreAFix(c.storedAccuracy);
    }
    WithReception();
    phone->TapSegment("segSegmentedControl", 1);
    Fix(59.90273, 10.74609, c.currentAccuracy);
    auto accuracy = CellAt<SmallInfoTableCell>(2);
    ASSERT_NE(accuracy, nullptr);
    // The cast drops the fraction, so 12.0 reads 12; to_string of the double would give 12.000000.
    EXPECT_EQ(Outlet<platform::UILabel>(*accuracy, "labLabel")->Text(),
              Text(c.opening) + " " + std::to_string(static_cast<int>(c.currentAccuracy)) +
                  Text(T::MetresUnitKey));
    const auto image = Outlet<platform::UIImageView>(*accuracy, "imgImage")->Image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Name(), c.image);
    // Tab and reception go back, so the next case stores its position in the same conditions as
    // the first.
    phone->TapSegment("segSegmentedControl", 0);
    phone->SetRadioAccessTechnology(std::nullopt);
    phone->RunUntilIdle();
  }
}

// Stored coordinates and accuracies no fix gives, as a damaged or hostile file holds them: the
// screen starts and shows its rows all the same, and the stored values stay in the file.
TEST_F(StoredPositionTest, HostileStoredValuesNeverStopTheScreen) {
  // Infinity and not-a-number stand as text because JSON has no numbers for them. The two long
  // whole numbers lie at the edges of 64 bits, and a key that a case leaves out is absent from its
  // file.
  const std::vector<std::pair<const char*, nlohmann::json>> cases[] = {
      {{DefaultsKeys::StoredLatitudeKey, 1e300}, {DefaultsKeys::StoredLongitudeKey, -1e300}},
      {{DefaultsKeys::StoredLatitudeKey, "inf"}, {DefaultsKeys::StoredLongitudeKey, "nan"}},
      {{DefaultsKeys::StoredLatitudeKey, 95.0}, {DefaultsKeys::StoredLongitudeKey, 400.0}},
      {{DefaultsKeys::StoredLatitudeKey, 59.9},
       {DefaultsKeys::StoredLongitudeKey, 10.7},
       {DefaultsKeys::StoredAccuracyKey, -1e308}},
      {{DefaultsKeys::StoredLatitudeKey, "59.9x"},
       {DefaultsKeys::StoredLongitudeKey, true},
       {DefaultsKeys::StoredAccuracyKey, "1e999"}},
      {{DefaultsKeys::StoredLatitudeKey, 18446744073709551615ULL},
       {DefaultsKeys::StoredLongitudeKey, -9223372036854775807LL},
       {DefaultsKeys::StoredTimestampKey, "-1"}},
  };
  for (const auto& values : cases) {
    nlohmann::json file = nlohmann::json::object();
    for (const auto& [key, value] : values) {
      file[key] = value;
    }
    SCOPED_TRACE(file.dump());
    phone.reset();
    const TempFolder temp("hostile-position");
    const auto& folder = temp.Path();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // phone reads it.
    std::ofstream(folder / "defaults.json") << file.dump();
    platform::PhoneOptions options;
    options.DataFolder = folder;
    // A phone on a prepared folder is built by hand, so the entry point and the radio have to be
    // set up again before the launch.
    phone = MakePhone(options);
    phone->SetAppEntry(&Application::Main);
    phone->SetRadioAccessTechnology(std::nullopt);
    ASSERT_NO_THROW(LaunchApp());
    EXPECT_GT(Rows(), 0);
    Fix(59.91273, 10.74609, 12.0);
    EXPECT_GT(Rows(), 0);
    for (const auto& kind : RowKinds()) {
      EXPECT_NE(kind, "<none>");
    }
    // The phone ends before the file is read, and before temp leaves scope at the end of the pass.
    phone.reset();
    const auto kept = nlohmann::json::parse(std::ifstream(folder / "defaults.json"));
    for (const auto& [key, value] : values) {
      // A missing key reads as null, which equals none of the values above, so a dropped entry
      // fails as well as a changed one.
      EXPECT_EQ(kept.value(key, nlohmann::json()), value) << key;
    }
  }
}

TEST_F(StoredPositionTest, AStoreTapBeforeAnyFixStoresNothing) {
  auto& hub = LaunchApp();
  StorePosition();
  EXPECT_FALSE(hub.HasStoredPosition);
  // HasKey tells a key that was never written from one written as 0.
  EXPECT_FALSE(Defaults().HasKey(DefaultsKeys::StoredLatitudeKey));
  phone->Restart();
  phone->RunUntilIdle();
  EXPECT_FALSE(Hub().HasStoredPosition);
}

} // namespace
} // namespace zelvor::test
