/*
 * Tests a position record (coordinate, rounded accuracy, time, and texts for degrees and minutes)
 * and the store that carries it across a restart in the user defaults. The first fixture works on
 * records alone. The second puts a record on the hub, saves it, restarts the simulated phone and
 * loads it back, looking at the hub's flag, record and accuracy class afterwards. One test breaks
 * a save at each of its file writes through a hook in the atomic file layer, which is global and
 * has to be cleared again after use.
 */
#include "foundation/PositionInfo.h"
#include "foundation/DefaultsKeys.h"
#include "foundation/StoredPositionStore.h"
#include "foundation/UserDefaultsStore.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/NSUserDefaults.h"
#include "tests/support/AppFixture.h"
#include "tests/support/StateNames.h"

#include <array>
#include <cmath>
#include <limits>

namespace zelvor::test {
namespace {

class PositionInfoTest : public AppFixture {};

TEST_F(PositionInfoTest, EmptyRecordHasZerosNullTextsAndTheMinimumDate) {
  const PositionInfo empty;
  EXPECT_EQ(empty.Latitude(), 0.0);
  EXPECT_EQ(empty.Longitude(), 0.0);
  EXPECT_EQ(empty.Accuracy(), 0.0);
  EXPECT_EQ(empty.Timestamp, core::DateTime::MinValue());
  EXPECT_FALSE(empty.LatitudeDegreesText.has_value());
  EXPECT_FALSE(empty.LongitudeMinutesText.has_value());
}

TEST_F(PositionInfoTest, AccuracyRoundsHalfToEven) {
  // Ties go to the even neighbour: 10.5 gives 10 and 11.5 gives 12, where rounding ties away from
  // zero would give 11 and 12.
  const std::pair<double, double> cases[] = {{65.4, 65.0}, {10.5, 10.0}, {11.5, 12.0},
                                             {32.5, 32.0}, {33.5, 34.0}, {199.6, 200.0},
                                             {-0.4, 0.0},  {-0.0, 0.0},  {-3.0, -3.0}};
  for (const auto& [given, expected] : cases) {
    PositionInfo record;
    record.SetAccuracy(given);
    EXPECT_EQ(record.Accuracy(), expected) << given;
    // -0.0 equals 0.0 in the comparison above, so only the sign bit shows that -0.4 becomes a
    // positive zero.
    EXPECT_EQ(std::signbit(record.Accuracy()), std::signbit(expected)) << given;
  }
}

TEST_F(PositionInfoTest, DegreesAndMinutesTexts) {
  struct Case {
    double value;
    const char* degrees;
    const char* minutes;
  };
  // The degrees are cut toward zero and the rest becomes minutes with three decimals: -12.7 leaves
  // -0.7, which times 60 is -42. The carry depends on the rounded minutes: 52.9999934 has
  // 59.999604 minutes, which round to 60.000 and give "53" and "0.000", while 52.9999899 has
  // 59.999394 and stays at "52" and "59.999".
  const Case cases[] = {
      {52.9, "52", "54.000"},
      {-12.7, "-12", "-42.000"},
      {-12.5, "-12", "-30.000"},
      {-0.4, "0", "-24.000"},           // between -1 and 0: no "-0", the minutes carry the sign
      {-0.0000001, "0", "0.000"},       // rounds to zero minutes: no sign at all
      {10.89999999999, "10", "54.000"}, // rounded by the format, never truncated
      {0.0, "0", "0.000"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN"},
      // Minutes that round up to 60 carry into the degrees, on both hemispheres and at the
      // poles and the date line. Expected texts from exact decimal arithmetic.
      {52.99999999, "53", "0.000"},
      {52.9999934, "53", "0.000"},
      {52.9999899, "52", "59.999"},
      {-52.99999999, "-53", "0.000"},
      {-52.9999934, "-53", "0.000"},
      {89.9999999, "90", "0.000"},
      {-89.9999999, "-90", "0.000"},
      {90.0, "90", "0.000"},
      {-90.0, "-90", "0.000"},
      {179.9999999, "180", "0.000"},
      {179.999999999, "180", "0.000"},
      {-179.9999999, "-180", "0.000"},
      {180.0, "180", "0.000"},
      {-180.0, "-180", "0.000"},
      {-0.9999999, "-1", "0.000"},
      {0.9999999, "1", "0.000"},
      {59.99999, "59", "59.999"},
      {10.12345678, "10", "7.407"},
      {-10.99998, "-10", "-59.999"},
      {0.0000083, "0", "0.000"},
      {59.9999916, "59", "59.999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PositionInfo::DegreesText(c.value), c.degrees) << c.value;
    EXPECT_EQ(PositionInfo::MinutesText(c.value), c.minutes) << c.value;
  }
}

// Over every whole degree and the fractions just below and above it, the minutes stay below
// 60 and the two texts read back to the value within the rounding of the minutes.
TEST_F(PositionInfoTest, TheTextsReadBackToTheValueAndNeverShowSixtyMinutes) {
  // Chosen around the points where the minutes change their last digit. 0.5 / 60000 of a degree is
  // half a thousandth of a minute, and 0.9999916 and 0.9999917 give 59.999496 and 59.999502
  // minutes, one on each side of the carry to the next degree.
  const double fractions[] = {0.0,       1e-9,       4e-6,      8.3e-6,     0.5 / 60000,
                              0.9999916, 0.99999166, 0.9999917, 0.99999999, 1 - 1e-12};
  for (int whole = -180; whole <= 180; ++whole) {
    for (const double fraction : fractions) {
      // Taking the fraction both ways also covers the values between -1 and 0, when whole is 0,
      // and runs almost a degree past 180 at both ends.
      for (const double value : {whole + fraction, whole - fraction}) {
        const double degrees = std::stod(PositionInfo::DegreesText(value));
        const double minutes = std::stod(PositionInfo::MinutesText(value));
        EXPECT_LT(std::abs(minutes), 60.0) << value;
        // The minutes are off by at most half their last digit, 0.0005, which is about 8.3e-6
        // degrees. The extra 1e-9 leaves room for floating-point error.
        EXPECT_NEAR(degrees + minutes / 60.0, value, 0.0005 / 60 + 1e-9) << value;
        // Two texts that are both nonzero must agree in sign, or their sum would land on the wrong
        // side of the whole degree. A zero text has no sign to compare, as in "0" and "-24.000"
        // for -0.4.
        EXPECT_TRUE(degrees == 0.0 || minutes == 0.0 || (degrees < 0) == (minutes < 0)) << value;
      }
    }
  }
}

TEST_F(PositionInfoTest, SetCoordinateComputesAllFourTextsAndUsesTheLocaleSeparator) {
  // Set before SetCoordinate, because the record keeps finished strings and the separator is
  // already in them.
  phone->Settings().DecimalSeparator = ",";
  PositionInfo record;
  record.SetCoordinate(-33.5, 151.25);
  EXPECT_EQ(record.LatitudeDegreesText, "-33");
  EXPECT_EQ(record.LatitudeMinutesText, "-30,000");
  EXPECT_EQ(record.LongitudeDegreesText, "151");
  EXPECT_EQ(record.LongitudeMinutesText, "15,000");
  // Setting the pair alone leaves the texts as they were.
  record.SetCoordinatePair({1.0, 2.0});
  EXPECT_EQ(record.Latitude(), 1.0);
  EXPECT_EQ(record.LatitudeDegreesText, "-33");
}

class StoredPositionTest : public AppFixture {
protected:
  // Saves one complete position by way of the hub. The accuracy passes through SetAccuracy, so a
  // caller that gives 12.5 finds 12 stored. The flag and the record are set together before Save,
  // which works on the hub and not on the record.
  void Store(double latitude, double longitude, double accuracy, core::DateTime time) {
    auto record = std::make_shared<PositionInfo>();
    record->SetAccuracy(accuracy);
    record->Timestamp = time;
    record->SetCoordinate(latitude, longitude);
    Hub().StoredPosition = record;
    Hub().HasStoredPosition = true;
    StoredPositionStore::Save(Hub());
  }
};

TEST_F(StoredPositionTest, SurvivesARestartWithItsTickText) {
  Launch();
  const auto time = core::DateTime::FromParts(2026, 3, 2, 9, 15, 30, 0, core::DateTimeKind::Local);
  Store(59.91273, 10.74609, 12.5, time);
  // The time is kept as its tick count in decimal text, not as a number.
  EXPECT_EQ(UserDefaultsStore::GetString(DefaultsKeys::StoredTimestampKey),
            std::to_string(time.Ticks()));
  EXPECT_EQ(Hub().StoredAccuracyClass.load(), AccuracyClass::Good);

  phone->Restart();
  // The restart must leave the hub without a position, or the checks below could pass on values
  // left in memory.
  EXPECT_FALSE(Hub().HasStoredPosition.load());
  StoredPositionStore::Load(Hub());
  ASSERT_TRUE(Hub().HasStoredPosition.load());
  const auto& loaded = *Hub().StoredPosition;
  EXPECT_EQ(loaded.Latitude(), 59.91273);
  EXPECT_EQ(loaded.Longitude(), 10.74609);
  EXPECT_EQ(loaded.Accuracy(), 12.0);
  // Only the ticks are compared, so this says nothing about the Local kind of the loaded time.
  EXPECT_EQ(loaded.Timestamp.Ticks(), time.Ticks());
  EXPECT_EQ(loaded.LatitudeDegreesText, "59");
  EXPECT_EQ(Hub().StoredAccuracyClass.load(), AccuracyClass::Good);
}

TEST_F(StoredPositionTest, StoringAndRemovingAreJournalled) {
  Launch();
  Store(59.91273, 10.74609, 12, core::DateTime::FromParts(2026, 3, 2));
  // A removal is saved like a position: an empty record and a cleared flag go on the hub, and Save
  // does the rest.
  Hub().StoredPosition = std::make_shared<PositionInfo>();
  Hub().HasStoredPosition = false;
  StoredPositionStore::Save(Hub());
  EXPECT_EQ(phone->Journal().Texts("position"),
            (std::vector<std::string>{"stored 59.91273 10.74609 ±12 m", "removed"}));
}

TEST_F(StoredPositionTest, RemovedOrZeroCoordinatePositionsAreNotReloaded) {
  Launch();
  const auto time = core::DateTime::FromParts(2026, 3, 2);
  // One zero coordinate is enough for the position to count as absent. The defaults give 0.0 for a
  // missing number, so a stored zero cannot be told from a key that was not written.
  for (const auto& [latitude, longitude] :
       {std::pair{0.0, 10.5}, std::pair{59.9, 0.0}, std::pair{0.0, 0.0}}) {
    Store(latitude, longitude, 10, time);
    phone->Restart();
    StoredPositionStore::Load(Hub());
    EXPECT_FALSE(Hub().HasStoredPosition.load()) << latitude << " " << longitude;
    // After a load that finds nothing, the hub still has a record to read, with zero coordinates,
    // and not a null pointer.
    EXPECT_EQ(Hub().StoredPosition->Latitude(), 0.0);
  }
}

TEST_F(StoredPositionTest, AnUnreadableTimeKeepsThePositionWithTheMinimumDate) {
  Launch();
  // In order: no entry, an empty text, digits with letters after them, a negative number, a number
  // too large for 64 bits, and one that fits in 64 bits but is still refused as a time.
  const std::optional<std::string> texts[] = {
      std::nullopt, "", "12abc", "-5", "99999999999999999999", "3155378976000000000"};
  for (const auto& text : texts) {
    UserDefaultsStore::SetDouble(59.5, DefaultsKeys::StoredLatitudeKey);
    UserDefaultsStore::SetDouble(10.5, DefaultsKeys::StoredLongitudeKey);
    UserDefaultsStore::SetDouble(250.0, DefaultsKeys::StoredAccuracyKey);
    if (text) {
      UserDefaultsStore::SetString(*text, DefaultsKeys::StoredTimestampKey);
    } else {
      // The key has to be removed here, since storing a null text would write an empty string and
      // merely repeat the second case.
      platform::NSUserDefaults::StandardUserDefaults()->RemoveObjectForKey(
          DefaultsKeys::StoredTimestampKey);
    }
    // Cleared in each round, so that a flag left true by the round before cannot pass for a
    // successful load.
    Hub().HasStoredPosition = false;
    StoredPositionStore::Load(Hub());
    ASSERT_TRUE(Hub().HasStoredPosition.load()) << text.value_or("(missing)");
    EXPECT_EQ(Hub().StoredPosition->Timestamp, core::DateTime::MinValue());
    EXPECT_EQ(Hub().StoredPosition->Latitude(), 59.5);
    EXPECT_EQ(Hub().StoredAccuracyClass.load(), AccuracyClass::Rough);
  }
}

// A new position stored over an old one, ended or failed at each write it makes: the next
// launch finds the one or the other whole, never the new place with the old accuracy or time.
TEST_F(StoredPositionTest, AnEndedOrFailedStoreNeverMixesTwoPositions) {
  using Phase = platform::AtomicFile::WritePhase;
  const auto oldTime = core::DateTime::FromParts(2026, 3, 2, 9, 0, 0, 0, core::DateTimeKind::Local);
  const auto newTime =
      core::DateTime::FromParts(2026, 3, 2, 9, 30, 0, 0, core::DateTimeKind::Local);
  // Latitude, longitude, accuracy and ticks, in the order in which the loaded values are collected
  // below. Both sides turn the ticks into a double in the same way, so equal times stay equal, and
  // times half an hour apart remain different. The accuracies are whole numbers, so SetAccuracy
  // leaves them as they are.
  const std::array oldStored{59.5, 10.5, 500.0, static_cast<double>(oldTime.Ticks())};
  const std::array newStored{60.25, 11.25, 12.0, static_cast<double>(newTime.Ticks())};
  Launch();
  int writes = 0;
  // A trial run that lets each write through and counts them. Only the Before calls are counted,
  // as a write also reports its After phase. The count sets the range of the loop below, so the
  // test follows the store if its number of writes changes.
  platform::AtomicFile::SetWriteHook([&](const std::filesystem::path&, Phase phase) {
    writes += phase == Phase::Before ? 1 : 0;
    return true;
  });
  Store(newStored[0], newStored[1], newStored[2], newTime);
  platform::AtomicFile::SetWriteHook({});
  // With no write counted, the loop below would not run and the test would pass without checking
  // anything.
  ASSERT_GE(writes, 1);
  for (int at = 0; at < writes; ++at) {
    // For each write, the app ends just before it, ends just after it, or lives on while that
    // write alone fails.
    for (const auto& step :
         {std::pair{Phase::Before, true}, {Phase::After, true}, {Phase::Before, false}}) {
      // Named copies: a lambda may not capture a structured binding in every compiler.
      const Phase phase = step.first;
      const bool ends = step.second;
      SCOPED_TRACE(testing::Message() << "write " << at << (ends ? ", ended " : ", failed ")
                                      << (phase == Phase::Before ? "before" : "after"));
      // The old position is stored with no hook in place, so each round starts from a complete
      // record. The journal is cleared after it, so that an entry found later comes from the store
      // under test.
      Store(oldStored[0], oldStored[1], oldStored[2], oldTime);
      phone->Journal().Clear();
      // Starts at -1 so that the Before call of the first write makes it 0, and the After call of
      // the same write still sees 0. With at = 1 the calls give 0, 0, 1, 1, and the phase picks
      // one of the last two.
      int seen = -1;
      bool dead = false;
      platform::AtomicFile::SetWriteHook([&](const std::filesystem::path&, Phase now) {
        seen += now == Phase::Before ? 1 : 0;
        const bool here = seen == at && now == phase;
        // Once ended, the app writes nothing more.
        dead = dead || (ends && here);
        // After an end, this call and the later ones return false. A failure returns false once
        // and lets later writes go on, so the store has the chance to write more after it.
        return !dead && !(here && !ends);
      });
      Store(newStored[0], newStored[1], newStored[2], newTime);
      // The hook refers to seen and dead of this round, so it must go before they do, and the
      // restart and load below have to run without it.
      platform::AtomicFile::SetWriteHook({});
      if (!ends) {
        // The failure is said, not passed over.
        EXPECT_FALSE(phone->Journal().Texts("defaults").empty());
      }
      phone->Restart();
      StoredPositionStore::Load(Hub());
      ASSERT_TRUE(Hub().HasStoredPosition.load());
      const auto& loaded = *Hub().StoredPosition;
      const std::array found{loaded.Latitude(), loaded.Longitude(), loaded.Accuracy(),
                             static_cast<double>(loaded.Timestamp.Ticks())};
      // The four values are compared as a whole: a new latitude with the old accuracy equals
      // neither array.
      EXPECT_TRUE(found == oldStored || found == newStored)
          << found[0] << " " << found[1] << " ±" << found[2];
    }
  }
}

// The app's hub is left as it was: the store reads and writes the hub it is handed.
TEST_F(StoredPositionTest, TheHandedHubIsLoadedAndSaved) {
  Launch();
  Store(59.91273, 10.74609, 250, core::DateTime::FromParts(2026, 3, 2));
  // Only the hub in memory is emptied. Nothing is saved, so the defaults still hold the position
  // for the other hub to load.
  Hub().StoredPosition = std::make_shared<PositionInfo>();
  Hub().HasStoredPosition = false;
  Hub().StoredAccuracyClass = AccuracyClass::None;
  AppDelegate other;
  StoredPositionStore::Load(other);
  ASSERT_TRUE(other.HasStoredPosition.load());
  EXPECT_EQ(other.StoredPosition->Latitude(), 59.91273);
  EXPECT_EQ(other.StoredAccuracyClass.load(), AccuracyClass::Rough);
  // Still empty: the load has filled the other hub and not the one of the running app.
  EXPECT_FALSE(Hub().HasStoredPosition.load());
  EXPECT_EQ(Hub().StoredAccuracyClass.load(), AccuracyClass::None);

  other.StoredPosition = std::make_shared<PositionInfo>();
  other.HasStoredPosition = false;
  StoredPositionStore::Save(other);
  EXPECT_EQ(phone->Journal().Texts("position").back(), "removed");
}

} // namespace
} // namespace zelvor::test
