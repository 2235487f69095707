/*
 * Checks how a fix becomes the texts of the position labels and when the area name is looked up
 * again. Fix writes the position into the shared hub, calls OnPositionChanged and drains the
 * queue, so a geocoding answer has reached the label before a test reads it. The fixture holds the
 * labels itself, which lets a test release the display and still see what happens to them.
 */
#include "screens/mapscreen/PositionDisplay.h"
#include "foundation/AppColors.h"
#include "foundation/AppFonts.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UILabel.h"
#include "screens/mapscreen/MainViewController.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/support/PartFixture.h"

namespace zelvor::test {
namespace {

// The position display without a screen: the test holds its labels, plays the fixes through
// the shared position and counts how often the map is asked to follow.
class PositionDisplayTest : public PartFixture {
protected:
  void SetUp() override {
    PartFixture::SetUp();
    Launch();
    // The second text of the answer is the one the area label shows.
    phone->Location().SetGeocodeAnswer({"Street 1", "Area"});
    display = std::make_shared<PositionDisplay>(PartHub(), labels, Style(13.0), Style(17.0),
                                                [this] { ++zooms; });
    // Brings the labels to their no-position and unknown-area texts, from which the tests start.
    display->ClearPositionDisplay();
    display->InitAreaName();
  }
  void TearDown() override {
    // The display works on the hub, so it goes before the base class takes the app down.
    display.reset();
    PartFixture::TearDown();
  }

  // The size is the only thing that varies, so a test can rebuild a style and compare it for
  // equality.
  static platform::TextAttributes Style(double size) {
    return MainViewController::MakeTextAttributes(AppFonts::FamilyA, size, AppColors::Color2());
  }

  // What the location flow does with a fix, then the display's turn.
  void Fix(double latitude, double longitude, double accuracy) {
    // The hub carries the fix in two forms, and both are set before the display is told:
    // LastLocation for the place, and a new PositionInfo with accuracy and time.
    PartHub().HasPositionFix = true;
    PartHub().LastLocation = std::make_shared<platform::CLLocation>(latitude, longitude);
    auto position = std::make_shared<PositionInfo>();
    position->SetAccuracy(accuracy);
    position->SetCoordinate(latitude, longitude);
    position->Timestamp = core::DateTime::Now();
    PartHub().CurrentPosition = position;
    display->OnPositionChanged();
    // The area answer arrives through the queue; without this the label would still hold the
    // earlier name.
    phone->RunUntilIdle();
  }

  static std::string Localized(const char* key) { return platform::LocalizedString(key); }
  static std::shared_ptr<platform::UILabel> Label() {
    return std::make_shared<platform::UILabel>();
  }

  PositionDisplay::Labels labels{Label(), Label(), Label(), Label(), Label(), Label()};
  std::shared_ptr<PositionDisplay> display;
  int zooms = 0;
};

TEST_F(PositionDisplayTest, AFixFillsTheLabelsAndOnlyAFarMoveLooksTheAreaUpAgain) {
  EXPECT_EQ(labels.labYourPosition->Text(), Localized(MapScreenTexts::NoPositionKey));
  EXPECT_EQ(labels.labAreaName->Text(), Localized(MapScreenTexts::UnknownAreaKey));
  Fix(59.5, 10.5, 12.4);
  EXPECT_EQ(labels.labYourPosition->Text(), Localized(MapScreenTexts::YourPositionKey));
  // Half a degree is 0.5 * 60 = 30.000 minutes.
  EXPECT_EQ(labels.labLocationNorth->Text(), "59 degrees 30.000 minutes north");
  EXPECT_EQ(labels.labLocationEast->Text(), "10 degrees 30.000 minutes east");
  EXPECT_EQ(labels.labAccuracySmall->Text(), Localized(MapScreenTexts::AccuracyCaptionKey) +
                                                 ": 12 " +
                                                 Localized(MapScreenTexts::MetresWordKey));
  EXPECT_FALSE(labels.labTimeSmall->Text().empty());
  EXPECT_EQ(labels.labAreaName->Text(), "Area");
  EXPECT_EQ(phone->Location().GeocodeLookups(), 1);
  EXPECT_EQ(zooms, 1);

  struct Move {
    double north;
    int lookups;
  };
  // About 5.5 m, then about 22 m from the place last looked up.
  for (const Move move : {Move{0.00005, 1}, Move{0.0002, 2}}) {
    SCOPED_TRACE(move.north);
    // The new answer is on offer in both passes, but the first move starts no lookup, so the label
    // keeps "Area".
    phone->Location().SetGeocodeAnswer({"Street 2", "Next area"});
    Fix(59.5 + move.north, 10.5, 12.0);
    EXPECT_EQ(phone->Location().GeocodeLookups(), move.lookups);
    // The map is asked to follow just as often as the area is looked up, not once for every fix.
    EXPECT_EQ(zooms, move.lookups);
    EXPECT_EQ(labels.labAreaName->Text(), move.lookups == 1 ? "Area" : "Next area");
  }
}

// Whole metres, halves to the even neighbour; an accuracy that rounds to nothing is 0, never -0.
TEST_F(PositionDisplayTest, TheAccuracyIsShownInWholeMetres) {
  // 0.5 lies between 0 and 1 and goes to 0, while 1.5 goes to 2; rounding halves up would show 1
  // for the first. -0.4 would print as -0 if the sign of the rounded zero were kept, but -3.0 does
  // keep its minus.
  const std::pair<double, const char*> cases[] = {{12.4, "12"}, {0.5, "0"},  {1.5, "2"},
                                                  {-0.4, "0"},  {-0.0, "0"}, {-3.0, "-3"}};
  for (const auto& [accuracy, shown] : cases) {
    Fix(59.5, 10.5, accuracy);
    EXPECT_EQ(labels.labAccuracySmall->Text(), Localized(MapScreenTexts::AccuracyCaptionKey) +
                                                   ": " + shown + " " +
                                                   Localized(MapScreenTexts::MetresWordKey))
        << accuracy;
  }
}

// Clearing the labels keeps a known area name; forgetting the position clears the fix too.
TEST_F(PositionDisplayTest, ClearingKeepsTheAreaAndResettingForgetsTheFix) {
  Fix(59.5, 10.5, 12.0);
  display->ClearPositionLabels();
  EXPECT_EQ(labels.labYourPosition->Text(), Localized(MapScreenTexts::NoPositionKey));
  for (const auto& label : {labels.labLocationNorth, labels.labLocationEast,
                            labels.labAccuracySmall, labels.labTimeSmall}) {
    EXPECT_EQ(label->Text(), "");
    // The spoken text must be emptied with the visible one, or a screen reader would still read
    // out the old position.
    EXPECT_EQ(label->AccessibilityLabel(), "");
  }
  EXPECT_EQ(labels.labAreaName->Text(), "Area");
  // Changes the hub; the area label is checked only after the two calls that set the display up
  // have run again.
  display->ResetPosition();
  EXPECT_FALSE(PartHub().HasPositionFix);
  EXPECT_FALSE(PartHub().LastLocation);
  EXPECT_FALSE(PartHub().LastGeocodedLocation);
  display->ClearPositionDisplay();
  display->InitAreaName();
  EXPECT_EQ(labels.labAreaName->Text(), Localized(MapScreenTexts::UnknownAreaKey));
}

TEST_F(PositionDisplayTest, AnAreaNameThatComesAfterTheDisplayHasGoneIsDropped) {
  // The hub is filled by hand because Fix would drain the queue and deliver the answer while the
  // display still exists.
  PartHub().LastLocation = std::make_shared<platform::CLLocation>(59.5, 10.5);
  PartHub().CurrentPosition->SetCoordinate(59.5, 10.5);
  display->UpdateAreaName();
  display.reset();
  phone->RunUntilIdle();
  // The lookup did take place, so the unchanged label below means that its answer was dropped.
  EXPECT_EQ(phone->Location().GeocodeLookups(), 1);
  EXPECT_EQ(labels.labAreaName->Text(), Localized(MapScreenTexts::UnknownAreaKey));
}

TEST_F(PositionDisplayTest, TheAttributedAreaNameEndsInTheSmallStyle) {
  Fix(59.5, 10.5, 12.0);
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    display->SetAreaNameAttributed(mode);
    const auto text = labels.labAreaName->AttributedText();
    EXPECT_EQ(text.String(), std::string("Area") + (mode == 0 ? " *" : " +"));
    // "Area *" has six characters: the name and the space, indexes 0 to 4, are in the 17 point
    // style, and only the mark at index 5 is in 13 point.
    EXPECT_EQ(text.AttributesAt(0), Style(17.0));
    EXPECT_EQ(text.AttributesAt(text.Length() - 2), Style(17.0));
    EXPECT_EQ(text.AttributesAt(text.Length() - 1), Style(13.0));
    // The mark is left out of the spoken text.
    EXPECT_EQ(labels.labAreaName->AccessibilityLabel(), "Area");
  }
}

} // namespace
} // namespace zelvor::test
