/*
 * Checks the functions that put coordinates into words, without a map screen. CoordinateText joins
 * ready-made degree and minute texts, drops their signs and picks the hemisphere word from the
 * number; PositionText does the same for the latitude and longitude of a whole position.
 */
#include "screens/mapscreen/PositionWords.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/support/PhoneFixture.h"

#include <cmath>
#include <limits>

namespace zelvor::test {
namespace {

// The words alone, without a screen: the phone only lends its bundle's texts.
class PositionWordsTest : public PhoneFixture {};

struct CoordinateCase {
  const char* name;
  // Either text may be missing; the words around it are still written, which leaves the bare
  // spaces in the expected result.
  std::optional<std::string> degrees;
  std::optional<std::string> minutes;
  // Decides the hemisphere only; the digits come from the two texts, so 10.0 without texts shows
  // no number.
  double value;
  const char* expected;
};

TEST_F(PositionWordsTest, ACoordinateIsReadWithoutSignsAndWithItsHemisphere) {
  const CoordinateCase cases[] = {
      {"north", "59", "54.000", 59.9, "59 degrees 54.000 minutes north"},
      {"south", "-33", "-30.000", -33.5, "33 degrees 30.000 minutes south"},
      {"zero is north", "0", "0.000", 0.0, "0 degrees 0.000 minutes north"},
      // Not a number is never called positive.
      {"not a number", "-1", "-6.000", std::numeric_limits<double>::quiet_NaN(),
       "1 degrees 6.000 minutes south"},
      {"no texts yet", std::nullopt, std::nullopt, 10.0, " degrees  minutes north"},
      {"a lone minus", "-", "-", -0.5, " degrees  minutes south"},
  };
  for (const auto& c : cases) {
    // Zero takes the first word. A comparison with not-a-number is false, so that row takes the
    // second, and a lone minus leaves an empty text once its sign is dropped.
    EXPECT_EQ(PositionWords::CoordinateText(c.degrees, c.minutes, c.value,
                                            MapScreenTexts::NorthWordKey,
                                            MapScreenTexts::SouthWordKey),
              c.expected)
        << c.name;
  }
}

TEST_F(PositionWordsTest, APositionIsItsLatitudeThenItsLongitude) {
  PositionInfo position;
  // Both values are negative, giving south and west; 0.25 * 60 is 15.000 minutes.
  position.SetCoordinate(-33.5, -70.25);
  EXPECT_EQ(PositionWords::PositionText(position),
            "33 degrees 30.000 minutes south 70 degrees 15.000 minutes west");
  // 0.99999999 * 60 rounds to 60.000 minutes, which must carry and give 53 degrees 0.000.
  position.SetCoordinate(52.99999999, 13.9999934);
  EXPECT_EQ(PositionWords::PositionText(position),
            "53 degrees 0.000 minutes north 14 degrees 0.000 minutes east");
}

} // namespace
} // namespace zelvor::test
