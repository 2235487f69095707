// The drawn map marks where the user is: only with a fix the app may have, and only where the
// map shows that place.
#include "app/ScreenshotWriter.h"
#include "platform/maps/MKMapView.h"
#include "platform/ui/UIViewController.h"
#include "tests/scenarios/RunnerFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace zelvor::test {
namespace {

using UserLocationMarkTest = RunnerFixture;

// The opening lines of every script here: the greeting alert is answered and contacts are granted,
// while the answer about location is left to each test.
constexpr const char* Launched = "launch\ntap-alert 0\ngrant contacts\n";

// The marks in the drawing: where each one stands and the radius of its accuracy circle.
struct Mark {
  double x = 0.0;
  double y = 0.0;
  double accuracyRadius = 0.0;
};

// Reads the marks out of the SVG text. A mark written in another form fails the test but does not
// stop the search, so the marks after it are still returned.
std::vector<Mark> Marks(const std::string& svg) {
  constexpr std::string_view Start = "<g id=\"user-location\"";
  std::vector<Mark> marks;
  // Searching on from one character past the last match keeps the loop from finding the same mark
  // again.
  for (auto at = svg.find(Start); at != std::string::npos; at = svg.find(Start, at + 1)) {
    Mark mark;
    // The result is 3 only when both coordinates and the radius were read; a change in how the
    // mark is written gives fewer and is reported instead of leaving zeros.
    if (std::sscanf(svg.c_str() + at,
                    "<g id=\"user-location\" transform=\"translate(%lf %lf)\"> <circle r=\"%lf\"",
                    &mark.x, &mark.y, &mark.accuracyRadius) != 3) {
      ADD_FAILURE() << "a mark not as drawn: " << svg.substr(at, 120);
      continue;
    }
    marks.push_back(mark);
  }
  return marks;
}

TEST_F(UserLocationMarkTest, TheMarkStandsOnTheFixTheMapIsCentredOn) {
  ASSERT_TRUE(Play(std::string(Launched) + "grant location\nfix 59.91273 10.74609 12\n"))
      << out.str();
  const auto map = std::dynamic_pointer_cast<platform::MKMapView>(phone->ViewNamed("MapView"));
  ASSERT_TRUE(map);
  // The checks on the mark's place below rest on this: with the map centred on the fix, the mark
  // must stand at half the map's width and height.
  ASSERT_NEAR(map->CenterCoordinate().Latitude, 59.91273, 1e-9);
  const auto marks = Marks(ScreenshotWriter::Svg(*phone));
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(marks[0].x, map->Frame().Width() / 2, 0.5);
  EXPECT_NEAR(marks[0].y, map->Frame().Height() / 2, 0.5);

  // A worse fix draws a wider circle, never one larger than the map.
  ASSERT_TRUE(Play("fix 59.91273 10.74609 400\n")) << out.str();
  // The drawing is made anew because the marks are values read from a text; those from the first
  // drawing stay as they were for the comparison.
  const auto wider = Marks(ScreenshotWriter::Svg(*phone));
  ASSERT_EQ(wider.size(), 1u);
  EXPECT_GT(wider[0].accuracyRadius, marks[0].accuracyRadius);
  EXPECT_LE(wider[0].accuracyRadius, std::max(map->Frame().Width(), map->Frame().Height()));
}

// The map and its circle follow the metres wherever the fix lies: near a pole as near Oslo.
TEST_F(UserLocationMarkTest, TheAccuracyCircleIsAsWideNearAPoleAsElsewhere) {
  ASSERT_TRUE(Play(std::string(Launched) + "grant location\nfix 59.91273 10.74609 10\n"))
      << out.str();
  const auto map = std::dynamic_pointer_cast<platform::MKMapView>(phone->ViewNamed("MapView"));
  ASSERT_TRUE(map);
  // The circle near Oslo is the measure for the others. Every fix in this test has the accuracy
  // 10, so only the place differs.
  const auto oslo = Marks(ScreenshotWriter::Svg(*phone));
  ASSERT_EQ(oslo.size(), 1u);
  // A radius of zero would make the two percent tolerance below zero as well, and circles missing
  // everywhere would then pass as equal.
  ASSERT_GT(oslo[0].accuracyRadius, 0.0);
  // The fixes lie at both poles and just short of them, two of them also close to either end of
  // the longitudes.
  for (const char* fix : {"fix -89.99999 -179.99999 10\n", "fix 89.99999 179.99999 10\n",
                          "fix -90 0 10\n", "fix 90 45 10\n"}) {
    SCOPED_TRACE(fix);
    ASSERT_TRUE(Play(fix)) << out.str();
    const auto marks = Marks(ScreenshotWriter::Svg(*phone));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR(marks[0].x, map->Frame().Width() / 2, 0.5);
    EXPECT_NEAR(marks[0].y, map->Frame().Height() / 2, 0.5);
    EXPECT_NEAR(marks[0].accuracyRadius, oslo[0].accuracyRadius, 0.02 * oslo[0].accuracyRadius);
  }
}

TEST_F(UserLocationMarkTest, NoMarkWithoutAFixTheAppMayHave) {
  const struct {
    const char* script;
    const char* why;
  } cases[] = {
      {"grant location\n", "no fix yet"},
      {"deny location\nfix 59.91273 10.74609 12\n", "location denied"},
      {"grant location\nservices off\nfix 59.91273 10.74609 12\n", "services off"},
      {"grant location\nfix 59.91273 10.74609 12\ndeny location\n", "denied after the fix"},
  };
  // Every case starts on a new phone, so that no fix or permission from the case before can
  // produce or hide a mark.
  for (const auto& [script, why] : cases) {
    // The runner was made with the phone, so it goes first; the old phone then goes before the new
    // one is made. The lines after that repeat the set-up for the new phone.
    runner.reset();
    phone.reset();
    phone = MakePhone();
    InterfaceDescription::Register();
    phone->SetAppEntry(&Application::Main);
    runner = std::make_unique<ScenarioRunner>(*phone, out);
    ASSERT_TRUE(Play(std::string(Launched) + script)) << why << "\n" << out.str();
    EXPECT_TRUE(Marks(ScreenshotWriter::Svg(*phone)).empty()) << why;
  }
}

TEST_F(UserLocationMarkTest, AMapThatDoesNotShowTheUserOrThatPlaceHasNoMark) {
  ASSERT_TRUE(Play(std::string(Launched) + "grant location\nfix 59.91273 10.74609 12\n"))
      << out.str();
  const auto map = std::dynamic_pointer_cast<platform::MKMapView>(phone->ViewNamed("MapView"));
  ASSERT_TRUE(map);
  // Kept so that the map can be put back exactly after it has been moved away.
  const auto region = map->Region();
  // The map shows half a span on each side of its centre, so a move of two spans leaves the fix
  // well outside: with a span of 0.01 degrees the centre moves by 0.02 and the nearer edge ends
  // 0.015 from the fix.
  map->SetCenterCoordinate(
      {region.Center.Latitude + 2 * region.Span.LatitudeDelta, region.Center.Longitude}, false);
  EXPECT_TRUE(Marks(ScreenshotWriter::Svg(*phone)).empty()) << "the place is off the map";
  // With the fix back in view, only the switch below can be what removes the mark.
  map->SetRegion(region, false);
  map->SetShowsUserLocation(false);
  EXPECT_TRUE(Marks(ScreenshotWriter::Svg(*phone)).empty()) << "the map does not show the user";
  map->SetShowsUserLocation(true);
  // The mark comes back without a new fix, which shows that the two empty drawings came from the
  // map's settings and not from a lost position.
  EXPECT_EQ(Marks(ScreenshotWriter::Svg(*phone)).size(), 1u);
}

} // namespace
} // namespace zelvor::test
