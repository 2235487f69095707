/*
 * Checks how timers fire on the phone's simulated clock. A test starts timers, moves the clock
 * with Advance and then reads what the handlers left behind. Handlers run off the main thread, so
 * the shared record takes a lock, and each entry carries the clock's time as well as a name.
 */
#include "platform/base/Timer.h"
#include "platform/base/MainQueue.h"
#include "tests/support/PhoneFixture.h"

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
using platform::Timer;

class TimerTest : public PhoneFixture {
protected:
  std::int64_t NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(phone->GetClock()->Uptime())
        .count();
  }
  std::mutex mutex;
  std::vector<std::string> fired;
  // The stamp is read when the entry is made, so "fast@300" shows both the order and the time of
  // firing.
  void Record(std::string what) {
    std::lock_guard lock(mutex);
    fired.push_back(what + "@" + std::to_string(NowMs()));
  }
};

TEST_F(TimerTest, FiresDueTimersInTimeOrderOffTheMainThread) {
  Timer fast(300), slow(1000);
  // Starts as true, so a handler that does not run fails the check too.
  std::atomic<bool> onMain{true};
  fast.SetElapsed([&] {
    onMain = platform::MainQueue::IsMainThread();
    Record("fast");
  });
  slow.SetAutoReset(false);
  slow.SetElapsed([&] { Record("slow"); });
  fast.Start();
  slow.Start();
  Advance(1000ms);
  EXPECT_FALSE(onMain.load());
  EXPECT_EQ(fired, (std::vector<std::string>{"fast@300", "fast@600", "fast@900", "slow@1000"}));
  EXPECT_FALSE(slow.Enabled());
  EXPECT_TRUE(fast.Enabled());
  EXPECT_EQ(NowMs(), 1000);
}

TEST_F(TimerTest, RunningTimersCountsStartedTimersNotDelayedWork) {
  Timer repeating(300), once(500);
  once.SetAutoReset(false);
  // Due at 1000 ms, past the 600 ms this test advances, so it is still waiting at every count.
  platform::MainQueue::PostAfter(1s, [] {});
  EXPECT_EQ(phone->RunningTimers(), 0u);
  repeating.Start();
  once.Start();
  once.Start(); // a restart, not a second timer
  EXPECT_EQ(phone->RunningTimers(), 2u);
  Advance(600ms);
  EXPECT_EQ(phone->RunningTimers(), 1u); // the one-shot has fired
  repeating.Stop();
  EXPECT_EQ(phone->RunningTimers(), 0u);
}

TEST_F(TimerTest, StopFromItsOwnHandlerAndRestart) {
  Timer timer(100);
  int calls = 0;
  timer.SetElapsed([&] {
    ++calls;
    timer.Stop();
  });
  timer.Start();
  Advance(500ms);
  EXPECT_EQ(calls, 1);
  timer.Start(); // counts its interval from now
  // The restart is at 500 ms, so the timer is due at 600: 99 ms stops just short of it.
  Advance(99ms);
  EXPECT_EQ(calls, 1);
  Advance(1ms);
  EXPECT_EQ(calls, 2);
}

TEST_F(TimerTest, HandlerWorkPostedToMainRunsBeforeTheNextTimer) {
  Timer first(100), second(200);
  first.SetAutoReset(false);
  second.SetAutoReset(false);
  first.SetElapsed([&] { platform::MainQueue::Post([&] { Record("main-work"); }); });
  second.SetElapsed([&] { Record("second"); });
  first.Start();
  second.Start();
  Advance(1s);
  // Both timers fall within one Advance, so the stamp of 100 shows that the main queue is emptied
  // between them.
  EXPECT_EQ(fired, (std::vector<std::string>{"main-work@100", "second@200"}));
}

TEST_F(TimerTest, HandlerMayWaitForTheMainThread) {
  Timer timer(50);
  timer.SetAutoReset(false);
  std::atomic<int> ranOnMain{0};
  timer.SetElapsed([&] {
    // The main thread is inside Advance here, so Advance has to run this block or the two would
    // wait for each other.
    platform::MainQueue::InvokeOnMain([&] { ranOnMain = platform::MainQueue::IsMainThread(); });
  });
  timer.Start();
  Advance(50ms);
  EXPECT_EQ(ranOnMain.load(), 1);
}

TEST_F(TimerTest, DelayedMainWorkKeepsTimeOrderWithTimers) {
  Timer timer(150);
  timer.SetAutoReset(false);
  timer.SetElapsed([&] { Record("timer"); });
  timer.Start();
  platform::MainQueue::PostAfter(100ms, [&] { Record("delayed"); });
  const auto cancelled = platform::MainQueue::PostAfter(120ms, [&] { Record("cancelled"); });
  // Without this the entry would appear at 120 ms, inside the 200 advanced.
  platform::MainQueue::CancelDelayed(cancelled);
  Advance(200ms);
  EXPECT_EQ(fired, (std::vector<std::string>{"delayed@100", "timer@150"}));
}

TEST_F(TimerTest, StopFromAnotherThreadWaitsForTheRunningHandler) {
  Timer timer(10);
  std::promise<void> entered;
  std::promise<void> release;
  auto released = release.get_future().share();
  std::atomic<bool> handlerDone{false};
  std::atomic<int> calls{0};
  timer.SetElapsed([&] {
    // A promise can be set once, so only the first call signals and blocks.
    if (calls++ == 0) {
      entered.set_value();
      released.wait();
      handlerDone = true;
    }
  });
  timer.Start();
  // The clock is advanced on a helper thread standing in for the main thread's wait.
  std::atomic<bool> stopReturned{false};
  bool doneWhenStopReturned = false;
  std::thread stopper([&] {
    entered.get_future().wait();
    // Releases the handler once Stop has begun, so Stop is found waiting for it.
    std::thread releaser([&] {
      // Stop has to clear Enabled before it waits: cleared afterwards, this loop and Stop would
      // hold each other up.
      while (timer.Enabled()) {
        std::this_thread::yield();
      }
      release.set_value();
    });
    timer.Stop();
    doneWhenStopReturned = handlerDone.load();
    stopReturned = true;
    releaser.join();
  });
  Advance(10ms);
  stopper.join();
  EXPECT_TRUE(stopReturned.load());
  EXPECT_TRUE(doneWhenStopReturned);
  // The 100 ms that follow would hold ten more firings.
  const int callsAtStop = calls.load();
  Advance(100ms);
  EXPECT_EQ(calls.load(), callsAtStop);
}

} // namespace
} // namespace zelvor::test
