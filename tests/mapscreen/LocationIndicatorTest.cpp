/*
 * Checks how the indicator turns a location state into two images, an accessibility label and the
 * hub's shared state. The fixture hands it bare image views and a callback that counts label
 * clearings. States are then set directly, with the clock moved on where an animated alpha has to
 * settle before it is read.
 */
#include "screens/mapscreen/LocationIndicator.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/support/PartFixture.h"

#include <fmt/format.h>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
// The indicator without a screen: the test holds its two images and counts the clearings of
// the position labels.
class LocationIndicatorTest : public PartFixture {
protected:
  using I = LocationIndicatorState;

  void SetUp() override {
    PartFixture::SetUp();
    Launch();
    indicator = std::make_unique<LocationIndicator>(PartHub(), off, on, [this] { ++clearings; });
  }

  // Both views are created with the fixture and so exist before SetUp passes them on.
  std::shared_ptr<platform::UIImageView> off = std::make_shared<platform::UIImageView>();
  std::shared_ptr<platform::UIImageView> on = std::make_shared<platform::UIImageView>();
  std::unique_ptr<LocationIndicator> indicator;
  int clearings = 0;
};

TEST_F(LocationIndicatorTest, EachStateShowsItsImagesAndOnlyAFixKeepsTheLabels) {
  struct Case {
    I state;
    const char* offImage;
    double alpha;
    const char* labelKey;
    bool clears;
  };
  // The alpha belongs to the "on" image, the image name to the "off" one. A fix is the one state
  // here that leaves the labels alone.
  const Case cases[] = {
      {I::Searching, MapScreenTexts::LocationOffImage, 0.5,
       MapScreenTexts::IndicatorSearchingLabelKey, true},
      {I::Fix, MapScreenTexts::LocationOffImage, 1.0, MapScreenTexts::IndicatorFixLabelKey, false},
      {I::Denied, MapScreenTexts::LocationDeniedImage, 0.0, MapScreenTexts::IndicatorDeniedLabelKey,
       true},
      {I::Idle, MapScreenTexts::LocationOffImage, 0.0, MapScreenTexts::IndicatorIdleLabelKey, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    const int before = clearings;
    indicator->SetLocationState(c.state);
    EXPECT_EQ(PartHub().LocationIndicatorState.load(), c.state);
    EXPECT_EQ(off->Image()->Name(), c.offImage);
    EXPECT_EQ(on->AccessibilityLabel(), platform::LocalizedString(c.labelKey));
    EXPECT_EQ(clearings, before + (c.clears ? 1 : 0));
    // The alpha reaches its value over time, so it is read 800 ms later.
    Advance(800ms);
    EXPECT_DOUBLE_EQ(on->Alpha(), c.alpha);
    // The same state again changes nothing.
    on->SetAlpha(0.25);
    // No row uses 0.25, so a repeated state that touched the image again would show.
    indicator->SetLocationState(c.state);
    Advance(800ms);
    EXPECT_DOUBLE_EQ(on->Alpha(), 0.25);
    EXPECT_EQ(clearings, before + (c.clears ? 1 : 0));
  }
}

TEST_F(LocationIndicatorTest, AnUnknownStateHidesTheImageAndSaysSo) {
  // Starts from a fully visible image with no clearing counted, so the unknown state has something
  // to hide.
  indicator->SetLocationState(I::Fix);
  Advance(800ms);
  indicator->SetLocationState(static_cast<I>(7));
  // Read without moving the clock: the image must vanish at once.
  EXPECT_EQ(on->Alpha(), 0.0);
  EXPECT_TRUE(
      phone->Journal().Contains("console", fmt::format(MapScreenTexts::UnknownIndicatorFormat, 7)));
  EXPECT_EQ(clearings, 0);
  indicator->SetLocationState(I::Fix);
  // Hiding straight after a fix was set must win over the fade that has just begun.
  indicator->HideLocationOnImage();
  EXPECT_EQ(on->Alpha(), 0.0);
}

} // namespace
} // namespace zelvor::test
