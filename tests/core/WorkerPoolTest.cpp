#include "core/WorkerPool.h"
#include "core/Async.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>

namespace zelvor::test {
namespace {

using namespace core;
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
  std::latch secondRan(1);
  WorkerPool pool;
  pool.Post([&release] { release.wait(); });
  pool.Post([&secondRan] { secondRan.count_down(); });
  secondRan.wait(); // would never return if the second task waited for the first
  release.count_down();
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
  after.get_future().get();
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
