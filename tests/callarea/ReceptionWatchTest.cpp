/*
 * Runs a reception watch against the simulated phone and checks what a check leaves behind: the
 * hub's HasReception flag, a posted ReceptionChangedNotification and a call to the listener. The
 * tests change the radio's technology, let the phone go idle and then compare these. Work that
 * crosses threads has settled only after RunUntilIdle, so expectations placed before it describe
 * the state in between.
 */
#include "screens/callarea/ReceptionWatch.h"
#include "foundation/NotificationNames.h"
#include "platform/base/MainQueue.h"
#include "platform/telephony/CTTelephonyNetworkInfo.h"
#include "tests/callarea/BusAndAlerts.h"
#include "tests/support/PartFixture.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace zelvor::test {
namespace {

// The reception watch without a screen: its listener writes down what it heard, and where.
class ReceptionWatchTest : public PartFixture {
protected:
  class Listener : public ReceptionWatch::Listener {
  public:
    void OnReceptionChecked(bool reception) override {
      heard.push_back(reception);
      offMain += platform::MainQueue::IsMainThread() ? 0 : 1;
    }
    std::vector<bool> heard;
    int offMain = 0;
  };

  void SetUp() override {
    PartFixture::SetUp();
    Launch();
    listener = std::make_shared<Listener>();
    watch = std::make_shared<ReceptionWatch>(PartHub(), listener);
    // Counting begins before StartWatching, so the post of the first check is included.
    posted = posts.Count(NotificationNames::ReceptionChangedNotification, watch.get());
  }
  void TearDown() override {
    // The count is bound to the watch's address, so it goes before the watch, and the watch before
    // the fixture whose hub it was given.
    posts.Clear();
    watch.reset();
    PartFixture::TearDown();
  }

  std::shared_ptr<Listener> listener;
  std::shared_ptr<ReceptionWatch> watch;
  PostCounter posts;
  std::shared_ptr<std::atomic<int>> posted;
};

TEST_F(ReceptionWatchTest, EachCarrierUpdateChecksTheRadioAgain) {
  watch->StartWatching();
  EXPECT_TRUE(PartHub().HasReception);
  // The carrier updates arrive on a telephony thread.
  phone->SetRadioAccessTechnology(std::nullopt);
  phone->RunUntilIdle();
  EXPECT_FALSE(PartHub().HasReception);
  phone->SetRadioAccessTechnology(platform::CTRadioAccessTechnologyLTE);
  phone->RunUntilIdle();
  EXPECT_TRUE(PartHub().HasReception);
  // The first true comes from StartWatching itself, the other two from the updates; posted reaches
  // 3 the same way.
  EXPECT_EQ(listener->heard, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(listener->offMain, 0);
  EXPECT_EQ(*posted, 3);
}

// A check asks the radio itself, whatever the flag says, and may run on any thread.
TEST_F(ReceptionWatchTest, ACheckFromAnotherThreadReachesTheListenerOnTheMainThread) {
  watch->StartWatching();
  phone->SetRadioAccessTechnology(std::nullopt);
  PartHub().HasReception = true;
  listener->heard.clear();
  // After join the check has returned, yet its listener call still waits for the main queue.
  std::thread([this] { watch->CheckReception(); }).join();
  EXPECT_FALSE(PartHub().HasReception) << "the flag is set where the check runs";
  EXPECT_TRUE(listener->heard.empty());
  phone->RunUntilIdle();
  EXPECT_EQ(listener->heard, std::vector<bool>{false});
  EXPECT_EQ(listener->offMain, 0);
}

TEST_F(ReceptionWatchTest, AGoneListenerIsToldNothingAndAGoneWatchHearsNoMoreUpdates) {
  watch->StartWatching();
  listener.reset();
  phone->SetRadioAccessTechnology(std::nullopt);
  phone->RunUntilIdle();
  EXPECT_FALSE(PartHub().HasReception);
  // One post from StartWatching and one from the update: posting does not need a listener.
  EXPECT_EQ(*posted, 2);

  watch.reset();
  phone->SetRadioAccessTechnology(platform::CTRadioAccessTechnologyLTE);
  phone->RunUntilIdle();
  EXPECT_FALSE(PartHub().HasReception);
  EXPECT_EQ(*posted, 2);
}

} // namespace
} // namespace zelvor::test
