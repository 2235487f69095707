/*
 * Tests the call-area tick on its own, with a reception watch but no screen. Time moves only when
 * a test advances the phone, so each tick falls at an exact moment, counted from the last Restart.
 * The tests read the number of posts the tick has sent, and the hub's reception flag and accuracy
 * class.
 */
#include "screens/callarea/CallAreaTick.h"
#include "core/DateTime.h"
#include "foundation/NotificationNames.h"
#include "foundation/PositionInfo.h"
#include "platform/telephony/CTTelephonyNetworkInfo.h"
#include "screens/callarea/ReceptionWatch.h"
#include "tests/callarea/BusAndAlerts.h"
#include "tests/support/PartFixture.h"
#include "tests/support/StateNames.h"

#include <atomic>
#include <memory>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;

// The tick without a screen, over a reception watch of its own that nobody listens to.
class CallAreaTickTest : public PartFixture {
protected:
  void SetUp() override {
    PartFixture::SetUp();
    Launch();
    reception =
        std::make_shared<ReceptionWatch>(PartHub(), std::weak_ptr<ReceptionWatch::Listener>());
    tick = std::make_shared<CallAreaTick>(PartHub(), reception);
    // Filtering on the tick as sender needs its address, so the count starts only after the tick
    // is made.
    posted = posts.Count(NotificationNames::TimeTickNotification, tick.get());
  }
  void TearDown() override {
    posts.Clear();
    tick.reset();
    reception.reset();
    PartFixture::TearDown();
  }

  // A fix of the given age, as the location watch leaves it.
  void FixAged(std::chrono::seconds age) {
    auto position = std::make_shared<PositionInfo>();
    position->SetCoordinate(59.9, 10.7);
    // The fix is stamped with the present and then aged by advancing the phone's clock. A tick
    // still running from an earlier Restart goes on during that time, which does not matter, as
    // ticks leave the class alone.
    position->Timestamp = core::DateTime::Now();
    PartHub().CurrentPosition = position;
    PartHub().CurrentAccuracyClass = AccuracyClass::Good;
    phone->Advance(age);
  }

  std::shared_ptr<ReceptionWatch> reception;
  std::shared_ptr<CallAreaTick> tick;
  PostCounter posts;
  std::shared_ptr<std::atomic<int>> posted;
};

TEST_F(CallAreaTickTest, EveryThreeSecondsReceptionIsCheckedAndTheTickPosted) {
  tick->Restart();
  phone->Advance(2999ms);
  EXPECT_EQ(*posted, 0);
  // Nothing watches the carrier here: only the tick's check finds the change.
  phone->SetRadioAccessTechnology(std::nullopt);
  // Set by hand after the radio is gone, so only the tick's check can turn it false.
  PartHub().HasReception = true;
  phone->Advance(1ms);
  EXPECT_EQ(*posted, 1);
  EXPECT_FALSE(PartHub().HasReception);
  phone->Advance(6s);
  EXPECT_EQ(*posted, 3);
}

TEST_F(CallAreaTickTest, ARestartBeginsTheCountAgainWithOneTickOnly) {
  tick->Restart();
  phone->Advance(2s);
  tick->Restart();
  phone->Advance(2s);
  // Four seconds in, the first count would have ended at 3. Zero posts show that the restart
  // dropped it; the new count ends at 2 + 3 = 5.
  EXPECT_EQ(*posted, 0);
  phone->Advance(1s);
  EXPECT_EQ(*posted, 1);
  phone->Advance(3s);
  EXPECT_EQ(*posted, 2);
}

TEST_F(CallAreaTickTest, ARestartRetiresAFixOfFiveMinutesOrMore) {
  struct Case {
    std::chrono::seconds age;
    AccuracyClass after;
  };
  // The limit is inclusive: 299 seconds keeps the class, 300 clears it. 86400 seconds is exactly
  // one day, so a check that read only the time-of-day part of the age would see zero and fail
  // here.
  const Case cases[] = {{0s, AccuracyClass::Good},
                        {299s, AccuracyClass::Good},
                        {300s, AccuracyClass::None},
                        {86400s, AccuracyClass::None}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age.count());
    FixAged(c.age);
    tick->Restart();
    EXPECT_EQ(PartHub().CurrentAccuracyClass.load(), c.after);
  }
  // Only a restart looks at the age; the tick itself does not.
  FixAged(0s);
  tick->Restart();
  phone->Advance(301s);
  EXPECT_EQ(PartHub().CurrentAccuracyClass.load(), AccuracyClass::Good);
}

TEST_F(CallAreaTickTest, AGoneTickPostsNoMore) {
  tick->Restart();
  phone->Advance(3s);
  // This has to be the last owner: a timer that kept the tick alive would post three more times in
  // the nine seconds that follow.
  tick.reset();
  phone->Advance(9s);
  EXPECT_EQ(*posted, 1);
}

} // namespace
} // namespace zelvor::test
