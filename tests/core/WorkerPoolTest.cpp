#include "core/WorkerPool.h"
#include "core/Async.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <stdexcept>

namespace zelvor::test {
namespace {

using namespace core;

// Not a timing: a failure that would otherwise hang ends the test after this long, well within
// ctest's time-out for a test (two minutes), so that the test fails with its message instead
// of being killed.
constexpr auto HangGuard = std::chrono::seconds(30);

TEST(WorkerPoolTest, RunsEveryTaskBeforeItGoesAway) {
  std::atomic<int> done{0};
  {
    WorkerPool pool;
    for (int i = 0; i < 50; ++i) {
      pool.Post([&done] { ++done; });
    }
  }
  EXPECT_EQ(done, 50);
}

TEST(WorkerPoolTest, ABlockedTaskDoesNotHoldUpTheNext) {
  // Made before the pool, so they outlive its threads: the first task may still be leaving
  // release.wait() when the test ends.
  std::latch release(1);
  std::promise<void> secondRan;
  WorkerPool pool;
  pool.Post([&release] { release.wait(); });
  pool.Post([&secondRan] { secondRan.set_value(); });
  // A bound far beyond any run, only so that a pool that serialises its tasks fails here
  // instead of hanging; the first task is let go either way, so the pool can end.
  const bool ran = secondRan.get_future().wait_for(HangGuard) == std::future_status::ready;
  release.count_down();
  EXPECT_TRUE(ran) << "the second task waited for the first";
}

TEST(WorkerPoolTest, AnEscapingErrorDoesNotEndTheThread) {
  std::atomic<bool> ran{false};
  std::promise<void> after;
  WorkerPool pool;
  pool.Post([] { throw std::runtime_error("boom"); });
  pool.Post([&] {
    ran = true;
    after.set_value();
  });
  ASSERT_EQ(after.get_future().wait_for(HangGuard), std::future_status::ready);
  EXPECT_TRUE(ran);
}

TEST(AsyncTest, ErrorsReachBothTheFutureAndTheCompletion) {
  std::promise<std::string> seen;
  auto future = Async::Run<int>([]() -> int { throw std::domain_error("no value"); },
                                [&seen](std::future<int> ready) {
                                  std::string what;
                                  try {
                                    ready.get();
                                  } catch (const std::domain_error& error) {
                                    what = error.what();
                                  }
                                  // Only after the catch has let go of the error.
                                  seen.set_value(what);
                                });
  // Both hold one error, and the runtime counts its holders where the thread sanitizer cannot
  // see: the test rethrows it only once the completion is done with it.
  EXPECT_EQ(seen.get_future().get(), "no value");
  EXPECT_THROW(future.get(), std::domain_error);
}

} // namespace
} // namespace zelvor::test
