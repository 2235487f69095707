/*
 * Checks how a location fix is adopted into the hub, how an accuracy is classed and which call
 * states count as a running call. Adopting a fix updates the hub first and then posts a
 * notification, so an observer that reads the hub finds the new position there. The other two
 * rules are plain functions of their arguments and are tested from tables without a hub.
 */
#include "foundation/HubRules.h"

#include "core/DateTime.h"
#include "foundation/AppDelegate.h"
#include "foundation/NotificationNames.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/location/CLLocation.h"
#include "platform/telephony/CTCall.h"
#include "tests/support/PhoneFixture.h"

#include <cmath>
#include <limits>
#include <vector>

namespace zelvor::test {
namespace {

// The rules on a hub of the test's own; no app runs.
class HubRulesTest : public PhoneFixture {
protected:
  // Built afresh for each test, so a test starts with no current position.
  AppDelegate hub;
};

// Every fix makes a new current position; its accuracy against the hub's limit gives the class.
TEST_F(HubRulesTest, AFixBecomesTheCurrentPositionWithItsAccuracyClass) {
  std::vector<const void*> senders;
  auto center = platform::NSNotificationCenter::DefaultCenter();
  const auto token = center->AddObserver(NotificationNames::LocationUpdatedNotification,
                                         [&](const platform::NSNotification& note) {
                                           // The sender is kept as a bare address and is only
                                           // compared, never dereferenced.
                                           senders.push_back(note.Object);
                                           // Observers already see the new position.
                                           EXPECT_TRUE(hub.HasCurrentPosition);
                                         });
  struct Case {
    double accuracy;
    AccuracyClass expected;
  };
  // The cases are built from the hub's own limit, so they stay on its edge if the limit changes.
  // The limit itself is still Good.
  const double limit = hub.AccuracyLimit;
  const Case cases[] = {{5.0, AccuracyClass::Good},
                        {limit, AccuracyClass::Good},
                        {limit + 0.5, AccuracyClass::Rough},
                        {5000.0, AccuracyClass::Rough},
                        {std::numeric_limits<double>::quiet_NaN(), AccuracyClass::Rough}};
  const int sender = 0;
  auto previous = hub.CurrentPosition;
  EXPECT_FALSE(hub.HasCurrentPosition);
  for (const auto& [accuracy, expected] : cases) {
    SCOPED_TRACE(accuracy);
    const platform::CLLocation fix({59.91273, 10.74609}, 0.0, accuracy, 0.0, platform::NSDate());
    // The position is stamped with the time of adoption. Reading the clock on both sides brackets
    // that stamp without having to know it exactly.
    const auto before = core::DateTime::Now();
    HubRules::AdoptFix(hub, fix, &sender);
    const auto after = core::DateTime::Now();
    EXPECT_EQ(hub.CurrentAccuracyClass.load(), expected);
    // Asserted rather than expected, because the lines below dereference the pointer.
    ASSERT_TRUE(hub.CurrentPosition);
    EXPECT_NE(hub.CurrentPosition, previous) << "a new record on every fix";
    previous = hub.CurrentPosition;
    EXPECT_DOUBLE_EQ(hub.CurrentPosition->Latitude(), 59.91273);
    EXPECT_DOUBLE_EQ(hub.CurrentPosition->Longitude(), 10.74609);
    if (!std::isnan(accuracy)) {
      // The stored accuracy is rounded to a whole number, with halves going to the even neighbour
      // in the default rounding mode: 200.5 gives 200. The class comes from the unrounded value,
      // so limit + 0.5 is Rough even where rounding would lead back to the limit. NaN is left out
      // because it never equals itself.
      EXPECT_EQ(hub.CurrentPosition->Accuracy(), std::nearbyint(accuracy));
    }
    EXPECT_LE(before.Ticks(), hub.CurrentPosition->Timestamp.Ticks());
    EXPECT_LE(hub.CurrentPosition->Timestamp.Ticks(), after.Ticks());
    EXPECT_TRUE(hub.HasCurrentPosition);
  }
  // The expected list repeats one address once per case: each fix posts exactly one notification,
  // and it carries the caller's sender.
  EXPECT_EQ(senders, std::vector<const void*>(std::size(cases), &sender));
  // What belongs to each screen's own fix handling stays theirs.
  EXPECT_FALSE(hub.HasPositionFix);
  EXPECT_FALSE(hub.LastLocation);
  // The callback refers to locals of this test, while the default centre is shared, so it must be
  // gone before they are.
  center->RemoveObserver(token);
}

TEST(HubRulesAccuracyTest, AnAccuracyIsGoodWhenItIsANumberNoGreaterThanTheLimit) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double infinity = std::numeric_limits<double>::infinity();
  // Comparisons with NaN are false whatever its sign, so NaN falls to Rough by the same test that
  // lets 200.0 through.
  const std::vector<std::pair<double, AccuracyClass>> cases{
      {0.0, AccuracyClass::Good},  {200.0, AccuracyClass::Good}, {200.1, AccuracyClass::Rough},
      {nan, AccuracyClass::Rough}, {-nan, AccuracyClass::Rough}, {infinity, AccuracyClass::Rough}};
  for (const auto& [accuracy, expected] : cases) {
    EXPECT_EQ(HubRules::AccuracyClassOf(accuracy, 200.0), expected) << accuracy;
  }
}

TEST(HubRulesCallTest, ACallRunsWhileDialledRingingOrConnected) {
  // The state is compared as a whole text, with case and spaces counting. An empty state, a
  // lower-case letter or a trailing space therefore means no running call.
  const std::vector<std::pair<std::string, bool>> cases{
      {platform::CTCallStateDialing, true},
      {platform::CTCallStateIncoming, true},
      {platform::CTCallStateConnected, true},
      {platform::CTCallStateDisconnected, false},
      {"", false},
      {"CTCallStateconnected", false},
      {std::string(platform::CTCallStateConnected) + " ", false}};
  for (const auto& [state, active] : cases) {
    EXPECT_EQ(HubRules::IsActiveCallState(state), active) << "'" << state << "'";
  }
}

} // namespace
} // namespace zelvor::test
