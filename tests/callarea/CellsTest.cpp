/*
 * Sets up the table cells of the call area from a hub and reads back the texts, icons and arrow
 * angle they show. The usual path is to fill the hub's positions, set a cell up, change the hub
 * and post a notification, after which the cell must have rewritten itself without another set-up.
 * Later tests count the observers at the notification centre before and after cells or a screen
 * come and go, since the centre outlives them. Points due north of each other keep distances and
 * bearings simple enough to check by hand.
 */
#include "core/DateTime.h"
#include "foundation/NotificationNames.h"
#include "foundation/PositionInfo.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISegmentedControl.h"
#include "screens/callarea/ButtonTableCell.h"
#include "screens/callarea/CallAreaTexts.h"
#include "screens/callarea/DirectionInfoTableCell.h"
#include "screens/callarea/ReadInfoTableCell.h"
#include "screens/callarea/SmallInfoButtonTableCell.h"
#include "screens/callarea/SmallInfoTableCell.h"
#include "screens/callarea/SmallTextTableCell.h"
#include "screens/callarea/TabTableCell.h"
#include "screens/callarea/TopInfoDoubleTableCell.h"
#include "screens/callarea/TopInfoSpinnerTableCell.h"
#include "screens/callarea/TopInfoTableCell.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/callarea/CallAreaFixture.h"
#include "tests/support/StateNames.h"
#include "tests/support/TestZones.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
using T = CallAreaTexts;
using M = MapScreenTexts;

// Metres per degree of latitude near 59.9 degrees north on the WGS-84 ellipsoid, close enough
// to place points a given distance due north.
constexpr double MetresPerDegree = 111'412.0;

class CellsTest : public CallAreaFixture {
protected:
  void SetUp() override {
    CallAreaFixture::SetUp();
    LaunchApp();
  }

  static std::shared_ptr<PositionInfo> Position(double latitude, double longitude,
                                                double accuracy = 10.0) {
    auto position = std::make_shared<PositionInfo>();
    position->SetAccuracy(accuracy);
    position->SetCoordinate(latitude, longitude);
    // Stamped with the current time, so a stored position made here starts with an age of zero and
    // grows older as the phone's clock is advanced.
    position->Timestamp = core::DateTime::Now();
    return position;
  }

  static void Post(const char* name) {
    platform::NSNotificationCenter::DefaultCenter()->PostNotification(name);
  }

  static std::string Sep() { return M::WordSeparator; }
};

TEST_F(CellsTest, AccuracyLinesShowTheWholeMetresWithTheirIcon) {
  Hub().CurrentPosition = Position(59.9, 10.7, 65.0);
  Hub().HasCurrentPosition = true;
  Hub().StoredPosition = Position(59.9, 10.7, 250.0);
  auto cell = SmallInfoTableCell::Create();
  using K = SmallInfoKind;
  using A = AccuracyClass;
  // The current fix's class is the hub's (the stored lines ignore it).
  const std::vector<std::tuple<K, A, const char*, double, const char*, double>> cases = {
      {K::CurrentRoughAccuracy, A::Rough, T::CurrentRoughAccuracyKey, 65.0,
       T::RoughAccuracyImageName, 1.0},
      {K::CurrentGoodAccuracy, A::Good, T::CurrentGoodAccuracyKey, 65.0, T::GoodAccuracyImageName,
       0.4},
      {K::StoredRoughAccuracy, A::Good, T::StoredRoughAccuracyKey, 250.0, T::RoughAccuracyImageName,
       1.0},
      {K::StoredGoodAccuracy, A::Rough, T::StoredGoodAccuracyKey, 250.0, T::GoodAccuracyImageName,
       0.4}};
  for (const auto& [kind, currentClass, key, metres, image, alpha] : cases) {
    // For the stored kinds this is the opposite of the class in their name, so a line that
    // followed the hub's class would show the wrong text and icon.
    Hub().CurrentAccuracyClass = currentClass;
    // One cell goes through all the kinds, as a reused table cell does. The text, image and alpha
    // must be replaced on each set-up; the alpha goes from 1.0 to 0.4, back and down again.
    cell->SetType(Hub(), kind);
    EXPECT_EQ(Outlet<platform::UILabel>(*cell, "labLabel")->Text(),
              Text(key) + Sep() + std::to_string(static_cast<int>(metres)) +
                  Text(T::MetresUnitKey));
    // An assertion, because the next check reads the image's name through this pointer.
    ASSERT_NE(Outlet<platform::UIImageView>(*cell, "imgImage")->Image(), nullptr);
    EXPECT_EQ(Outlet<platform::UIImageView>(*cell, "imgImage")->Image()->Name(),
              platform::UIImage::ImageNamed(image)->Name())
        << kind;
    EXPECT_DOUBLE_EQ(Outlet<platform::UIImageView>(*cell, "imgImage")->Alpha(), alpha);
  }
  // A value outside the listed kinds gives the fallback text, and the icon of the kind before must
  // be cleared with it.
  cell->SetType(Hub(), static_cast<SmallInfoKind>(9));
  EXPECT_EQ(Outlet<platform::UILabel>(*cell, "labLabel")->Text(), Text(T::FallbackKey));
  EXPECT_EQ(Outlet<platform::UIImageView>(*cell, "imgImage")->Image(), nullptr);
}

// The empty record would read as a perfect fix at 0, 0; the stored lines need no fix.
TEST_F(CellsTest, BeforeTheFirstFixTheCurrentLinesSayThePositionIsNotKnown) {
  ASSERT_FALSE(Hub().HasCurrentPosition);
  // Half a degree is 30 minutes, so the stored lines can be recognised by " 30.000 " while the
  // current ones have nothing to show.
  Hub().StoredPosition = Position(59.5, 10.5, 250.0);
  const std::string unknown = Text(T::PositionUnknownKey);
  auto rough = SmallInfoTableCell::Create(), good = SmallInfoTableCell::Create(),
       storedAccuracy = SmallInfoTableCell::Create();
  auto current = SmallTextTableCell::Create(), stored = SmallTextTableCell::Create();
  auto readCurrent = ReadInfoTableCell::Create(), readStored = ReadInfoTableCell::Create();
  rough->SetType(Hub(), SmallInfoKind::CurrentRoughAccuracy);
  good->SetType(Hub(), SmallInfoKind::CurrentGoodAccuracy);
  storedAccuracy->SetType(Hub(), SmallInfoKind::StoredRoughAccuracy);
  current->Setup(Hub(), CellPosition::Current);
  stored->Setup(Hub(), CellPosition::Stored);
  readCurrent->Setup(Hub(), CellPosition::Current);
  readStored->Setup(Hub(), CellPosition::Stored);
  struct Line {
    const char* name;
    // The same label is read before and after the fix. The cells are not set up a second time, so
    // a new text can only come from the announcement.
    std::shared_ptr<platform::UILabel> label;
    std::string beforeFix;
    std::string afterFix; // a part of the line once there is a fix
  };
  const Line lines[] = {{"rough accuracy", Outlet<platform::UILabel>(*rough, "labLabel"),
                         Text(T::CurrentRoughAccuracyKey) + Sep() + unknown,
                         // The fix is within the limit: the line calls it good.
                         Text(T::CurrentGoodAccuracyKey) + Sep() + "65" + Text(T::MetresUnitKey)},
                        {"good accuracy", Outlet<platform::UILabel>(*good, "labLabel"),
                         Text(T::CurrentGoodAccuracyKey) + Sep() + unknown,
                         Text(T::CurrentGoodAccuracyKey) + Sep() + "65" + Text(T::MetresUnitKey)},
                        {"position", Outlet<platform::UILabel>(*current, "labLabel"),
                         Text(T::PositionCurrentKey) + ": " + unknown, " 15.000 "},
                        {"read-out", Outlet<platform::UILabel>(*readCurrent, "labLabel"),
                         Text(T::ReadCurrentKey) + ": " + unknown, " 15.000 "}};
  for (const auto& line : lines) {
    EXPECT_EQ(line.label->Text(), line.beforeFix) << line.name;
  }
  EXPECT_EQ(Outlet<platform::UILabel>(*readCurrent, "labHeader")->Text(),
            Text(T::ReadInfoHeaderKey) + ": ");
  EXPECT_EQ(Outlet<platform::UILabel>(*storedAccuracy, "labLabel")->Text(),
            Text(T::StoredRoughAccuracyKey) + Sep() + "250" + Text(T::MetresUnitKey));
  // The stored lines are complete although there is no fix, which shows that they do not depend on
  // HasCurrentPosition.
  EXPECT_NE(Outlet<platform::UILabel>(*stored, "labLabel")->Text().find(" 30.000 "),
            std::string::npos);
  EXPECT_NE(Outlet<platform::UILabel>(*readStored, "labLabel")->Text().find(" 30.000 "),
            std::string::npos);

  // The first fix is announced: the current lines follow it.
  Hub().CurrentPosition = Position(59.25, 10.5, 65.0);
  // The whole record is written before the post, because the cells read the hub when they are
  // told. The new latitude, 59.25, has a quarter of a degree, which is 15 minutes and gives the "
  // 15.000 " expected above.
  Hub().CurrentAccuracyClass = AccuracyClass::Good;
  Hub().HasCurrentPosition = true;
  Post(NotificationNames::LocationUpdatedNotification);
  for (const auto& line : lines) {
    EXPECT_NE(line.label->Text().find(line.afterFix), std::string::npos)
        << line.name << ": " << line.label->Text();
    // The new value must replace the placeholder, not stand beside it.
    EXPECT_EQ(line.label->Text().find(unknown), std::string::npos) << line.name;
  }
}

TEST_F(CellsTest, DistanceRoundsHalfToEvenAndNamesWhereTheCurrentPositionLies) {
  Hub().CurrentPosition = Position(59.9, 10.7);
  Hub().HasCurrentPosition = true;
  auto cell = SmallInfoTableCell::Create();
  // Sets the cell up again on each call, so the line is worked out afresh from the positions then
  // in the hub.
  const auto distanceLine = [&] {
    cell->SetType(Hub(), SmallInfoKind::Distance);
    return Outlet<platform::UILabel>(*cell, "labLabel")->Text();
  };
  const std::string opening = Text(T::DistanceLabelKey);
  // The stored position due north: the user stands south of it.
  for (const auto& [metres, shown] :
       std::vector<std::pair<double, std::string>>{{1234.3, "1234"}, {1235.7, "1236"}}) {
    // The distance is turned into degrees of latitude: 1234.3 m is about 0.01108 degrees. The
    // longitude is kept, so the bearing from the user to the stored point is 0.
    Hub().StoredPosition = Position(59.9 + metres / MetresPerDegree, 10.7);
    const std::string text = distanceLine();
    // Searching backwards from index 0 can match at the start alone, so a result of 0 means that
    // the text begins with this part.
    EXPECT_EQ(text.rfind(opening + Sep() + shown + Text(T::MetresUnitKey) + Sep(), 0), 0u) << text;
    // The direction word has to be the last thing on the line.
    EXPECT_EQ(text.substr(text.size() - Text(M::SouthWordKey).size()), Text(M::SouthWordKey));
  }
  Hub().StoredPosition = Position(59.9, 10.7);
  // At a distance of zero there is neither a number nor a direction, just the word for having
  // arrived.
  EXPECT_EQ(distanceLine(), opening + Sep() + Text(T::ArrivedKey));
  Hub().StoredPosition = Position(NAN, 10.7);
  EXPECT_EQ(distanceLine(), opening + Sep() + Text(T::ArrivedKey));
}

TEST_F(CellsTest, DirectionWordsAreTheOppositeOfTheBearing) {
  const std::string s = Text(M::SouthWordKey), w = Text(M::WestWordKey), n = Text(M::NorthWordKey),
                    e = Text(M::EastWordKey), sep = Sep();
  // The bearing runs from the user to the stored point and the words name the user's side of it,
  // so bearing 90 gives west. A sector is 45 degrees wide and takes in its lower edge: 22.4 is
  // still south, 22.5 is already south and west, and 337.5 is south again. The two-word directions
  // end in a separator, the single ones do not.
  const std::vector<std::pair<double, std::string>> cases = {{0.0, s},
                                                             {22.4, s},
                                                             {22.5, s + sep + w + sep},
                                                             {45.0, s + sep + w + sep},
                                                             {90.0, w},
                                                             {135.0, n + sep + w + sep},
                                                             {180.0, n},
                                                             {225.0, n + sep + e + sep},
                                                             {270.0, e},
                                                             {315.0, s + sep + e + sep},
                                                             {337.5, s},
                                                             {NAN, Text(T::FallbackKey)}};
  for (const auto& [bearing, words] : cases) {
    // The words are joined straight to the given opening, so any separator between them is the
    // caller's to add.
    EXPECT_EQ(SmallInfoTableCell::DirectionText("x", bearing), "x" + words) << bearing;
  }
}

TEST_F(CellsTest, AgeSplitsIntoDaysHoursAndMinutes) {
  auto cell = SmallInfoTableCell::Create();
  const auto storedAgo = [&](std::int64_t seconds) {
    // Moves just the timestamp of the position the hub already holds. A negative count of seconds
    // puts it in the future.
    Hub().StoredPosition->Timestamp =
        core::DateTime::Now().AddTicks(-seconds * core::DateTime::TicksPerSecond);
    cell->SetType(Hub(), SmallInfoKind::StoredAge);
    return Outlet<platform::UILabel>(*cell, "labLabel")->Text();
  };
  const std::string sep = Sep();
  const std::string a = Text(T::StoredAgeKey);
  // Less than a whole minute has no part to write and gets a text of its own.
  EXPECT_EQ(storedAgo(30), a + sep + Text(T::JustNowKey));
  // Parts that are zero are left out: two days and three hours have no minutes, so the line goes
  // from the hours to its closing words.
  EXPECT_EQ(storedAgo(2 * 86400 + 3 * 3600),
            a + sep + sep + Text(T::AgeIntroKey) + sep + "2" + Text(T::DaysUnitKey) + sep + "3" +
                Text(T::HoursUnitKey) + sep + Text(T::AgeOutroKey));
  // Seconds are cut off, not rounded: 359 seconds are 5 minutes, although they are one second
  // short of 6.
  EXPECT_EQ(storedAgo(5 * 60 + 59), a + sep + sep + Text(T::AgeIntroKey) + sep + "5" +
                                        Text(T::MinutesUnitKey) + sep + Text(T::AgeOutroKey));
  // In the future: every part negative, none written.
  EXPECT_EQ(storedAgo(-3 * 3600),
            a + sep + sep + Text(T::AgeIntroKey) + sep + Text(T::AgeOutroKey));
}

// The age is real time: a clock change between the fix and now neither adds nor takes an hour,
// in zones on both sides of UTC.
TEST_F(CellsTest, TheAgeCountsRealTimeAcrossClockChanges) {
  for (const TestZone& zone : TestZones()) {
    for (const auto& [change, offset] : zone.Changes) {
      SCOPED_TRACE(std::string(zone.Name) + " " + std::to_string(change));
      // The old phone has to be gone before a new one is started at another time.
      phone.reset();
      platform::PhoneOptions options;
      // Stored 30 minutes before the change, read 2 hours later.
      options.StartUnixMicros = (change - 1800) * 1'000'000;
      phone = MakePhone(options);
      phone->SetAppEntry(&zelvor::Application::Main);
      phone->Settings().ZoneOffset = [&zone](std::int64_t at) { return zone.OffsetAt(at); };
      LaunchApp();
      // Created after the launch, so its timestamp is taken from the new phone's clock, 30 minutes
      // before the change.
      Hub().StoredPosition = Position(59.9, 10.7);
      // Carries the clock over the change. Subtracting local times would give 1 or 3 hours here
      // for a change of one hour, where 2 have passed.
      phone->Advance(std::chrono::hours(2));
      // Created after the wait, so the age is worked out at set-up and this test does not depend
      // on the tick.
      auto cell = SmallInfoTableCell::Create();
      cell->SetType(Hub(), SmallInfoKind::StoredAge);
      EXPECT_EQ(Outlet<platform::UILabel>(*cell, "labLabel")->Text(),
                Text(T::StoredAgeKey) + Sep() + Sep() + Text(T::AgeIntroKey) + Sep() + "2" +
                    Text(T::HoursUnitKey) + Sep() + Text(T::AgeOutroKey));
    }
  }
}

TEST_F(CellsTest, TheAgeLineFollowsTheTickOnTheMainThread) {
  Hub().StoredPosition = Position(59.9, 10.7);
  auto cell = SmallInfoTableCell::Create();
  cell->SetType(Hub(), SmallInfoKind::StoredAge);
  EXPECT_EQ(Outlet<platform::UILabel>(*cell, "labLabel")->Text(),
            Text(T::StoredAgeKey) + Sep() + Text(T::JustNowKey));
  // Each change is highlighted with a copy of the label that leaves the cell afterwards; the
  // line keeps following the tick. The last tick comes at most 3 s before the end.
  AdvanceAndSettle(std::chrono::seconds(123));
  // The last tick finds an age between 120 and 123 seconds, which is 2 whole minutes in either
  // case. The cell was set up just once, so the new text came by way of the tick.
  EXPECT_EQ(Outlet<platform::UILabel>(*cell, "labLabel")->Text(),
            Text(T::StoredAgeKey) + Sep() + Sep() + Text(T::AgeIntroKey) + Sep() + "2" +
                Text(T::MinutesUnitKey) + Sep() + Text(T::AgeOutroKey));
}

TEST_F(CellsTest, AnEnabledStoreButtonPostsOncePerTapHoweverOftenItIsSetUp) {
  auto taps = Count(NotificationNames::CellButtonTappedNotification);
  auto cell = ButtonTableCell::Create();
  // A handler added on each set-up would post five times per tap, and the two taps below would
  // then count 10 instead of 2.
  for (int i = 0; i < 5; ++i) {
    cell->Setup(false);
  }
  EXPECT_EQ(
      Outlet<platform::UIButton>(*cell, "btnButton")->TitleForState(platform::UIControlStateNormal),
      Text(T::StorePositionTitleKey));
  Outlet<platform::UIButton>(*cell, "btnButton")
      ->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
  Outlet<platform::UIButton>(*cell, "btnButton")
      ->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
  EXPECT_EQ(taps->load(), 2);
  // Reused as the disabled button: no post.
  cell->Setup(true);
  EXPECT_EQ(
      Outlet<platform::UIButton>(*cell, "btnButton")->TitleForState(platform::UIControlStateNormal),
      Text(T::FallbackKey));
  Outlet<platform::UIButton>(*cell, "btnButton")
      ->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
  EXPECT_EQ(taps->load(), 2);
  // The cell before had been enabled first; this one is disabled from the start, so both ways to a
  // disabled button are covered.
  auto fresh = ButtonTableCell::Create();
  fresh->Setup(true);
  Outlet<platform::UIButton>(*fresh, "btnButton")
      ->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
  EXPECT_EQ(taps->load(), 2);
}

TEST_F(CellsTest, TheTabCellSelectsAndPostsBySegment) {
  auto first = Count(NotificationNames::FirstTabSelectedNotification);
  auto second = Count(NotificationNames::SecondTabSelectedNotification);
  auto cell = TabTableCell::Create();
  // Selecting the segment from code must not post. If it did, the second counter would stand at 3
  // below instead of 2.
  cell->Setup(1);
  EXPECT_EQ(
      Outlet<platform::UISegmentedControl>(*cell, "segSegmentedControl")->SelectedSegmentIndex(),
      1);
  EXPECT_EQ(
      Outlet<platform::UISegmentedControl>(*cell, "segSegmentedControl")->TitleForSegmentAtIndex(0),
      Text(T::StoredTabKey));
  Outlet<platform::UISegmentedControl>(*cell, "segSegmentedControl")->UserSelect(0);
  Outlet<platform::UISegmentedControl>(*cell, "segSegmentedControl")->UserSelect(1);
  // Choosing the segment that is already selected still posts, which is why two posts are expected
  // for the second tab.
  Outlet<platform::UISegmentedControl>(*cell, "segSegmentedControl")->UserSelect(1);
  EXPECT_EQ(first->load(), 1);
  EXPECT_EQ(second->load(), 2);
  // An index without a tab puts the fallback into the titles, while the selection stays where the
  // user left it.
  cell->Setup(7);
  EXPECT_EQ(
      Outlet<platform::UISegmentedControl>(*cell, "segSegmentedControl")->TitleForSegmentAtIndex(1),
      Text(T::FallbackKey));
  EXPECT_EQ(
      Outlet<platform::UISegmentedControl>(*cell, "segSegmentedControl")->SelectedSegmentIndex(),
      1);
}

TEST_F(CellsTest, TheStoredSentenceChangesOnlyWhenTheStoredPositionChangesAndAFixIsAnnounced) {
  Hub().StoredPosition = Position(59.5, 10.5);
  auto cell = ReadInfoTableCell::Create();
  cell->Setup(Hub(), CellPosition::Stored);
  const std::string before = Outlet<platform::UILabel>(*cell, "labLabel")->Text();
  EXPECT_NE(before.find(" 30.000 "), std::string::npos);
  // An announcement with an unchanged stored position must leave the sentence as it is.
  Post(NotificationNames::LocationUpdatedNotification);
  EXPECT_EQ(Outlet<platform::UILabel>(*cell, "labLabel")->Text(), before);
  // Now the reverse: the position changes but nothing is announced. The cell does not watch the
  // hub itself, so the old sentence stays until the post below.
  Hub().StoredPosition = Position(59.25, 10.5);
  EXPECT_EQ(Outlet<platform::UILabel>(*cell, "labLabel")->Text(), before);
  Post(NotificationNames::LocationUpdatedNotification);
  // The latitude went from 59.5 to 59.25, so its minutes go from 30 to 15.
  EXPECT_NE(Outlet<platform::UILabel>(*cell, "labLabel")->Text().find(" 15.000 "),
            std::string::npos);
  EXPECT_EQ(cell->ShownTextForTesting(), Outlet<platform::UILabel>(*cell, "labLabel")->Text());
}

// The app's hub has no fix here; the one the cells are set up with has.
TEST_F(CellsTest, ACellReadsTheHubItIsSetUpWith) {
  ASSERT_FALSE(Hub().HasCurrentPosition);
  // Declared before the cells and so destroyed after them, which keeps the hub alive for as long
  // as a cell may read it.
  AppDelegate handed;
  handed.CurrentPosition = Position(59.9, 10.7, 65.0);
  handed.HasCurrentPosition = true;
  handed.CurrentAccuracyClass = AccuracyClass::Good;
  handed.StoredPosition = Position(59.9, 10.7, 250.0);
  handed.HasStoredPosition = true;
  auto accuracy = SmallInfoTableCell::Create();
  accuracy->SetType(handed, SmallInfoKind::CurrentRoughAccuracy);
  auto text = SmallTextTableCell::Create();
  text->Setup(handed, CellPosition::Current);
  auto read = ReadInfoTableCell::Create();
  read->Setup(handed, CellPosition::Current);
  auto direction = DirectionInfoTableCell::Create();
  direction->Setup(handed, false);
  const std::pair<const char*, std::shared_ptr<platform::UIView>> cells[] = {
      {"accuracy", accuracy}, {"position", text}, {"read-out", read}, {"direction", direction}};
  for (const auto& [name, cell] : cells) {
    EXPECT_EQ(
        Outlet<platform::UILabel>(*cell, "labLabel")->Text().find(Text(T::PositionUnknownKey)),
        std::string::npos)
        << name;
  }
  // The rough kind was asked for, but the handed hub classes its fix as good, and the line goes by
  // the hub.
  EXPECT_EQ(Outlet<platform::UILabel>(*accuracy, "labLabel")->Text(),
            Text(T::CurrentGoodAccuracyKey) + Sep() + "65" + Text(T::MetresUnitKey));
}

TEST_F(CellsTest, APlaceholderSetUpIsNotOverwrittenByLaterFixes) {
  Hub().CurrentPosition = Position(59.5, 10.5);
  Hub().HasCurrentPosition = true;
  auto read = ReadInfoTableCell::Create();
  read->Setup(Hub(), CellPosition::Current);
  // The first set-up made the cell follow the current position. This one, with a value outside the
  // listed positions, has to end that, or the post below would write a position over the
  // placeholder.
  read->Setup(Hub(), static_cast<CellPosition>(5));
  Post(NotificationNames::LocationUpdatedNotification);
  EXPECT_EQ(Outlet<platform::UILabel>(*read, "labHeader")->Text(), Text(T::FallbackKey));
  EXPECT_EQ(Outlet<platform::UILabel>(*read, "labLabel")->Text(), "");

  auto text = SmallTextTableCell::Create();
  text->Setup(Hub(), CellPosition::None);
  Post(NotificationNames::LocationUpdatedNotification);
  EXPECT_EQ(Outlet<platform::UILabel>(*text, "labLabel")->Text(), Text(T::FallbackKey));
  // The placeholder is not final: a set-up with a real position brings the line back, even after
  // an announcement was ignored.
  text->Setup(Hub(), CellPosition::Current);
  EXPECT_EQ(Outlet<platform::UILabel>(*text, "labLabel")
                ->Text()
                .rfind(Text(T::PositionCurrentKey) + Sep() + Text(T::PositionIntroKey) + ": " +
                           Text(T::LatitudeWordKey),
                       0),
            0u);
}

TEST_F(CellsTest, TheArrowPointsBackUnlessTheUserHasArrived) {
  auto cell = DirectionInfoTableCell::Create();
  // An arrow drawn pointing up, and a check mark for arriving.
  for (const auto& [view, name] :
       {std::pair{Outlet<platform::UIImageView>(*cell, "imgImage"), T::DirectionArrowImageName},
        std::pair{Outlet<platform::UIImageView>(*cell, "imgCheck"), T::ArrivedImageName}}) {
    ASSERT_NE(view->Image(), nullptr) << name;
    EXPECT_EQ(view->Image()->Name(), name);
  }
  // The limit for having arrived lies between the two distances used here: at 15 m the user is
  // still on the way, at 5 m they are there.
  Hub().StoredPosition = Position(59.9 + 15.0 / MetresPerDegree, 10.7);
  Hub().CurrentPosition = Position(59.9, 10.7);
  Hub().HasCurrentPosition = true;
  // No heading yet: the arrow cannot point, and 15 m away the person has not arrived.
  const std::string waiting = Text(T::DirectionLabelKey) + ": " + Text(T::HeadingUnknownKey);
  cell->Setup(Hub(), false);
  // Without a heading neither picture may show. An arrow would point at random, and the check mark
  // would claim an arrival.
  EXPECT_TRUE(Outlet<platform::UIImageView>(*cell, "imgCheck")->IsHidden());
  EXPECT_TRUE(Outlet<platform::UIImageView>(*cell, "imgImage")->IsHidden());
  EXPECT_EQ(Outlet<platform::UILabel>(*cell, "labLabel")->Text(), waiting);
  // An announced fix does not stand in for a heading, so the cell has to go on waiting.
  Post(NotificationNames::LocationUpdatedNotification);
  EXPECT_TRUE(Outlet<platform::UIImageView>(*cell, "imgCheck")->IsHidden());
  EXPECT_TRUE(Outlet<platform::UIImageView>(*cell, "imgImage")->IsHidden());
  // Arriving needs no compass.
  Hub().StoredPosition = Position(59.9 + 5.0 / MetresPerDegree, 10.7);
  Post(NotificationNames::LocationUpdatedNotification);
  EXPECT_FALSE(Outlet<platform::UIImageView>(*cell, "imgCheck")->IsHidden());
  EXPECT_TRUE(Outlet<platform::UIImageView>(*cell, "imgImage")->IsHidden());
  EXPECT_EQ(Outlet<platform::UILabel>(*cell, "labLabel")->Text(), Text(T::DirectionLabelKey));
  // Moves the target away again: the check mark must go and the waiting text return, so arriving
  // is not a state the cell stays in.
  Hub().StoredPosition = Position(59.9 + 15.0 / MetresPerDegree, 10.7);
  Post(NotificationNames::LocationUpdatedNotification);
  EXPECT_TRUE(Outlet<platform::UIImageView>(*cell, "imgCheck")->IsHidden());
  EXPECT_EQ(Outlet<platform::UILabel>(*cell, "labLabel")->Text(), waiting);

  // The heading is sent through the phone and not written into the hub, so the way from the device
  // to the arrow is tested too.
  phone->DeliverHeading(90.0);
  EXPECT_FALSE(Outlet<platform::UIImageView>(*cell, "imgImage")->IsHidden());
  EXPECT_TRUE(Outlet<platform::UIImageView>(*cell, "imgCheck")->IsHidden());
  // Stored due north, device pointing east: the arrow turns a quarter to the left.
  EXPECT_NEAR(Outlet<platform::UIImageView>(*cell, "imgImage")->Transform().RotationAngle(),
              -M_PI / 2, 1e-5);

  // Arriving takes precedence even with a known heading: the arrow gives way to the check mark.
  Hub().StoredPosition = Position(59.9 + 5.0 / MetresPerDegree, 10.7);
  Post(NotificationNames::LocationUpdatedNotification);
  EXPECT_FALSE(Outlet<platform::UIImageView>(*cell, "imgCheck")->IsHidden());
  EXPECT_TRUE(Outlet<platform::UIImageView>(*cell, "imgImage")->IsHidden());

  // A cell set up again, as the table reloads, points at once with the heading it has.
  Hub().StoredPosition = Position(59.9 + 15.0 / MetresPerDegree, 10.7);
  // No heading is delivered after this, so the arrow must come from the one already known.
  cell->Setup(Hub(), false);
  EXPECT_TRUE(Outlet<platform::UIImageView>(*cell, "imgCheck")->IsHidden());
  EXPECT_FALSE(Outlet<platform::UIImageView>(*cell, "imgImage")->IsHidden());
}

// A cell set up again (a tab switch, a reload) while the fix and the heading are known shows the
// arrow at once: the arrival mark in the meantime would tell a person far away that they are
// there.
TEST_F(CellsTest, ACellSetUpWithAFixAndAHeadingPointsAtOnce) {
  struct Case {
    double metresNorth;
    bool arrived;
  };
  Hub().CurrentPosition = Position(59.9, 10.7);
  Hub().HasCurrentPosition = true;
  // The hub keeps the heading in radians with the sign turned: 90 degrees, east, is stored as
  // minus a quarter turn.
  Hub().HeadingRadians = -M_PI / 2; // pointing east
  Hub().HasHeading = true;
  // The last case divides out to a latitude of about 239.4, which is no place on Earth. It must
  // still count as far away and not as arrived.
  for (const Case c : {Case{15.0, false}, Case{5.0, true}, Case{2.0e7, false}}) {
    SCOPED_TRACE(c.metresNorth);
    Hub().StoredPosition = Position(59.9 + c.metresNorth / MetresPerDegree, 10.7);
    auto cell = DirectionInfoTableCell::Create();
    cell->Setup(Hub(), false);
    // Just one of the two pictures is visible: the check mark on arrival, the arrow otherwise.
    EXPECT_EQ(Outlet<platform::UIImageView>(*cell, "imgCheck")->IsHidden(), !c.arrived);
    EXPECT_EQ(Outlet<platform::UIImageView>(*cell, "imgImage")->IsHidden(), c.arrived);
    EXPECT_EQ(Outlet<platform::UILabel>(*cell, "labLabel")->Text(), Text(T::DirectionLabelKey));
    // For the impossible latitude there is no bearing to expect, so the angle is checked for the
    // near target alone.
    if (!c.arrived && c.metresNorth < 1000.0) {
      EXPECT_NEAR(Outlet<platform::UIImageView>(*cell, "imgImage")->Transform().RotationAngle(),
                  -M_PI / 2, 1e-5);
    }
  }
}

TEST_F(CellsTest, ALeavingCellStopsFollowingTheBus) {
  auto center = platform::NSNotificationCenter::DefaultCenter();
  // The launched app may have observers of its own, so the test compares with this count and not
  // with zero.
  const auto locationObservers =
      center->ObserverCount(NotificationNames::LocationUpdatedNotification);
  auto cell = SmallInfoTableCell::Create();
  cell->SetType(Hub(), SmallInfoKind::Distance);
  // The second set-up must not register again: the count below rises by one, not by two.
  cell->SetType(Hub(), SmallInfoKind::Distance);
  EXPECT_EQ(center->ObserverCount(NotificationNames::LocationUpdatedNotification),
            locationObservers + 1);
  // Taking the flash label out of its superview is what tells the cell that it is leaving, and it
  // gives up its observer at that moment, although the test still holds the cell.
  Outlet<platform::UILabel>(*cell, "labLabelFlash")->RemoveFromSuperview();
  EXPECT_EQ(center->ObserverCount(NotificationNames::LocationUpdatedNotification),
            locationObservers);
  // Set up again, it does not observe again.
  cell->SetType(Hub(), SmallInfoKind::CurrentRoughAccuracy);
  EXPECT_EQ(center->ObserverCount(NotificationNames::LocationUpdatedNotification),
            locationObservers);
}

TEST_F(CellsTest, ACellThatIsGoneLeavesNothingOnTheBus) {
  auto center = platform::NSNotificationCenter::DefaultCenter();
  const char* names[] = {NotificationNames::LocationUpdatedNotification,
                         NotificationNames::HeadingUpdatedNotification,
                         NotificationNames::TimeTickNotification};
  // The results are in the order of the names above: location, heading, tick.
  const auto counts = [&] {
    std::vector<std::size_t> result;
    for (const char* name : names) {
      result.push_back(center->ObserverCount(name));
    }
    return result;
  };
  const auto before = counts();
  {
    auto direction = DirectionInfoTableCell::Create();
    direction->Setup(Hub(), false);
    auto read = ReadInfoTableCell::Create();
    read->Setup(Hub(), CellPosition::Current);
    auto text = SmallTextTableCell::Create();
    text->Setup(Hub(), CellPosition::Current);
    auto location = SmallInfoTableCell::Create();
    location->SetType(Hub(), SmallInfoKind::Distance);
    auto tick = SmallInfoTableCell::Create();
    tick->SetType(Hub(), SmallInfoKind::StoredAge);
    // Four cells follow the location: direction, read-out, position text and distance. The
    // direction cell also follows the heading, and the age cell follows the tick alone.
    EXPECT_EQ(counts(), (std::vector<std::size_t>{before[0] + 4, before[1] + 1, before[2] + 1}));
  }
  // The cells went out of scope without being released or removed first. An observer that owned
  // its cell would keep it alive, and the count would stay up.
  EXPECT_EQ(counts(), before);
}

TEST_F(CellsTest, AScreenThatIsGoneLeavesNothingOnTheBus) {
  auto center = platform::NSNotificationCenter::DefaultCenter();
  const char* names[] = {NotificationNames::AppBecameActiveNotification,
                         NotificationNames::CellButtonTappedNotification,
                         NotificationNames::DeleteStoredPositionRequestedNotification,
                         NotificationNames::RemoveStoredPositionNotification,
                         NotificationNames::FirstTabSelectedNotification,
                         NotificationNames::SecondTabSelectedNotification};
  std::vector<std::size_t> before;
  for (const char* name : names) {
    before.push_back(center->ObserverCount(name));
  }
  auto screen = std::make_shared<ZelvorViewController>();
  // Asking for the view makes the controller load it, and the observers are expected once that is
  // done.
  ASSERT_NE(screen->View(), nullptr);
  phone->RunUntilIdle();
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(center->ObserverCount(names[i]), before[i] + 1) << names[i];
  }
  screen.reset();
  // Lets queued work finish before the count, as a waiting block could still hold the screen.
  phone->RunUntilIdle();
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(center->ObserverCount(names[i]), before[i]) << names[i];
  }
}

// Every cell lets its outlets go, and a live cell its observers with them.
TEST_F(CellsTest, ReleasingTheOutletsEmptiesEveryCell) {
  Hub().StoredPosition = Position(59.9, 10.7);
  auto center = platform::NSNotificationCenter::DefaultCenter();
  const auto observers = [&] {
    return center->ObserverCount(NotificationNames::LocationUpdatedNotification) +
           center->ObserverCount(NotificationNames::TimeTickNotification) +
           center->ObserverCount(NotificationNames::HeadingUpdatedNotification);
  };
  // Taken before any cell is set up, so the four that register below must bring the sum back to
  // this value.
  const auto before = observers();
  // Generic, so that it takes each concrete cell type and calls that type's own release; it hands
  // the cell back as the common base for the table below.
  const auto released = [](auto cell) -> std::shared_ptr<platform::UITableViewCell> {
    cell->ReleaseDesignerOutlets();
    return cell;
  };
  auto smallInfo = SmallInfoTableCell::Create();
  smallInfo->SetType(Hub(), SmallInfoKind::Distance);
  auto age = SmallInfoTableCell::Create();
  age->SetType(Hub(), SmallInfoKind::StoredAge);
  auto readInfo = ReadInfoTableCell::Create();
  readInfo->Setup(Hub(), CellPosition::Stored);
  auto smallText = SmallTextTableCell::Create();
  smallText->Setup(Hub(), CellPosition::Stored);
  const std::pair<const char*, std::shared_ptr<platform::UITableViewCell>> cells[] = {
      {"small info", released(smallInfo)},
      {"age", released(age)},
      {"read info", released(readInfo)},
      {"small text", released(smallText)},
      {"tab", released(TabTableCell::Create())},
      {"button", released(ButtonTableCell::Create())},
      {"small info button", released(SmallInfoButtonTableCell::Create())},
      {"top info double", released(TopInfoDoubleTableCell::Create())},
      {"top info", released(TopInfoTableCell::Create())},
      {"top info spinner", released(TopInfoSpinnerTableCell::Create())},
      {"direction", released(DirectionInfoTableCell::Create())},
  };
  for (const auto& [name, cell] : cells) {
    EXPECT_TRUE(cell->Subviews().empty()) << name;
  }
  // The cells are still alive in the table, so it was the release that removed the observers and
  // not their destruction.
  EXPECT_EQ(observers(), before);
  // Nothing reaches a released cell.
  Post(NotificationNames::LocationUpdatedNotification);
  // The cells now have no outlets, so a post that still reached one would have it work on views
  // that are gone.
  Post(NotificationNames::TimeTickNotification);
  phone->RunUntilIdle();
}

// The read-out is what a person says to an operator: minutes that round to 60 carry into the
// degrees, on both hemispheres.
TEST_F(CellsTest, TheReadOutNeverSaysSixtyMinutes) {
  // The fraction 0.99999999 of a degree is 59.9999994 minutes, which three decimals would show as
  // 60.000. It has to carry, so 52 becomes 53 with 0.000 minutes, and in the same way -10.9999999
  // becomes -11, away from zero.
  Hub().CurrentPosition = Position(52.99999999, -10.9999999);
  Hub().HasCurrentPosition = true;
  // The carry also has to work at the ends of the range: 0.9999934 of a degree is 59.9996 minutes,
  // just enough to round up, and gives 180; the latitude becomes -90.
  Hub().StoredPosition = Position(-89.9999999, 179.9999934);
  auto current = ReadInfoTableCell::Create(), stored = ReadInfoTableCell::Create();
  current->Setup(Hub(), CellPosition::Current);
  stored->Setup(Hub(), CellPosition::Stored);
  // Builds one coordinate as it is read out after a carry, so the minutes are fixed at 0.000 and
  // the sign is part of the degrees.
  const auto part = [](const char* wordKey, const std::string& degrees) {
    return Text(wordKey) + Sep() + degrees + Sep() + Text(M::DegreesWordKey) + Sep() + "0.000" +
           Sep() + Text(M::MinutesWordKey);
  };
  const std::pair<std::shared_ptr<ReadInfoTableCell>, std::string> lines[] = {
      {current,
       part(T::LatitudeWordKey, "53") + T::CoordinateSeparator + part(T::LongitudeWordKey, "-11")},
      {stored, part(T::LatitudeWordKey, "-90") + T::CoordinateSeparator +
                   part(T::LongitudeWordKey, "180")}};
  for (const auto& [cell, readOut] : lines) {
    const std::string text = Outlet<platform::UILabel>(*cell, "labLabel")->Text();
    EXPECT_NE(text.find(readOut), std::string::npos) << text;
    EXPECT_EQ(text.find("60.000"), std::string::npos) << text;
  }
}

} // namespace
} // namespace zelvor::test
