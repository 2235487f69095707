/*
 * Checks the wording of positions a hair away from a whole degree, all the way from a delivered
 * fix to the screen. Each parameter set delivers one fix, compares the two coordinate labels, then
 * starts a call and expects the temporary person's name to carry the same words.
 */
#include "tests/support/MapScreenFixture.h"

#include "screens/mapscreen/MapScreenTexts.h"

namespace zelvor::test {
namespace {

// A fix just below or above a whole degree, and the words the labels and the temporary
// person's name carry for it.
struct NearWholeDegree {
  // Signed degrees; in the texts the sign appears only as the hemisphere word.
  double latitude;
  double longitude;
  const char* latitudeText;
  const char* longitudeText;
};

class PositionTextTest : public MapScreenFixture,
                         public ::testing::WithParamInterface<NearWholeDegree> {};

// A person reads these to an operator: the minutes never show 60.
TEST_P(PositionTextTest, MinutesThatRoundToSixtyCarryIntoTheDegrees) {
  LaunchWith(true, true);
  phone->DeliverFix(GetParam().latitude, GetParam().longitude, 10.0);
  // Built once and used for both checks, so the labels and the name cannot differ from each other
  // unnoticed.
  const std::string position =
      std::string(GetParam().latitudeText) + " " + GetParam().longitudeText;
  EXPECT_EQ(Text("labLocationNorth") + " " + Text("labLocationEast"), position);
  TapCall();
  EXPECT_EQ(Names(), std::vector<std::string>{
                         position + " " +
                         platform::LocalizedString(MapScreenTexts::PositionContactLabelKey)});
}

// Minutes have three decimals, so the carry starts at 59.9995. 13.9999934 leaves 0.9999934 * 60 =
// 59.9996 minutes, which rounds to 60.000 and becomes 14 degrees 0.000. The last pair stays just
// below: 0.9999899 * 60 = 59.9994 gives 59.999 without a carry. The -0.9999999 row carries from 0
// to 1 degree and must still say south.
INSTANTIATE_TEST_SUITE_P(
    Hemispheres, PositionTextTest,
    ::testing::Values(NearWholeDegree{52.99999999, 13.9999934, "53 degrees 0.000 minutes north",
                                      "14 degrees 0.000 minutes east"},
                      NearWholeDegree{-33.9999999, -70.9999999, "34 degrees 0.000 minutes south",
                                      "71 degrees 0.000 minutes west"},
                      NearWholeDegree{89.9999999, 179.9999999, "90 degrees 0.000 minutes north",
                                      "180 degrees 0.000 minutes east"},
                      NearWholeDegree{-89.9999999, -179.9999999, "90 degrees 0.000 minutes south",
                                      "180 degrees 0.000 minutes west"},
                      NearWholeDegree{-0.9999999, 0.9999999, "1 degrees 0.000 minutes south",
                                      "1 degrees 0.000 minutes east"},
                      NearWholeDegree{59.9999899, -10.9999899, "59 degrees 59.999 minutes north",
                                      "10 degrees 59.999 minutes west"}));

} // namespace
} // namespace zelvor::test
