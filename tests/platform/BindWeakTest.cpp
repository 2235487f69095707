#include "platform/base/BindWeak.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace zelvor::test {
namespace {

using platform::BindWeak;

struct Base : std::enable_shared_from_this<Base> {
  virtual ~Base() = default;
};

struct Screen : Base {
  std::vector<std::string> Calls;
  void OnTap() { Calls.push_back("tap"); }
  void OnReply(bool ok, int attempt) {
    Calls.push_back(std::string(ok ? "ok " : "failed ") + std::to_string(attempt));
  }
  std::function<void(int)> Tick() {
    return BindWeak(this,
                    [](Screen& self, int n) { self.Calls.push_back("tick " + std::to_string(n)); });
  }
};

struct Sender {};

// Work that needs arguments is no callable without them, so an overload taking a handler of
// no arguments is never chosen for it.
using ReplyWork = decltype(BindWeak(std::shared_ptr<Screen>(), &Screen::OnReply));
static_assert(std::is_invocable_v<ReplyWork, bool, int>);
static_assert(!std::is_invocable_v<ReplyWork>);
static_assert(!std::is_constructible_v<std::function<void()>, ReplyWork>);
static_assert(std::is_constructible_v<std::function<void(bool, int)>, ReplyWork>);

TEST(BindWeakTest, RunsTheWorkWhileTheObjectLivesAndNothingAfter) {
  auto screen = std::make_shared<Screen>();
  std::function<void(Sender&)> action = BindWeak(screen, &Screen::OnTap);
  std::function<void(bool, int)> completion = BindWeak(screen, &Screen::OnReply);
  std::function<void(int)> tick = screen->Tick();
  Sender sender;

  action(sender); // the sender is dropped: the member takes nothing
  completion(true, 2);
  tick(3);
  EXPECT_EQ(screen->Calls, (std::vector<std::string>{"tap", "ok 2", "tick 3"}));

  screen.reset(); // the callables did not keep it alive, and now do nothing
  action(sender);
  completion(false, 1);
  tick(4);
}

TEST(BindWeakTest, DoesNotKeepTheObjectAlive) {
  auto screen = std::make_shared<Screen>();
  const std::weak_ptr<Screen> watch = screen;
  auto action = BindWeak(screen, &Screen::OnTap);
  screen.reset();
  EXPECT_TRUE(watch.expired());
  action();
}

// An object bound from its own destructor is gone already: the work must never run, and binding
// must not raise.
struct Leaving : std::enable_shared_from_this<Leaving> {
  std::function<void()>* Slot;
  bool* Ran;
  void Mark() { *Ran = true; }
  ~Leaving() { *Slot = BindWeak(this, &Leaving::Mark); }
};

TEST(BindWeakTest, AnObjectOnItsWayOutGetsWorkThatNeverRuns) {
  std::function<void()> slot;
  bool ran = false;
  auto leaving = std::make_shared<Leaving>();
  leaving->Slot = &slot;
  leaving->Ran = &ran;
  leaving.reset();
  ASSERT_TRUE(slot);
  slot();
  EXPECT_FALSE(ran);
}

} // namespace
} // namespace zelvor::test
