/*
 * Checks how the default notification center delivers posts to observers registered by name. A
 * post runs the matching handlers before it returns, in the order they were added, so the tests
 * compare recorded calls right afterwards. Handlers may change the list of observers or post again
 * while a delivery is under way, and removal also has to hold against a thread that keeps posting.
 */
#include "platform/base/NSNotificationCenter.h"
#include "tests/support/PhoneFixture.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace zelvor::test {
namespace {

using platform::NSNotification;
using platform::NSNotificationCenter;

class NotificationCenterTest : public PhoneFixture {
protected:
  std::shared_ptr<NSNotificationCenter> center() { return NSNotificationCenter::DefaultCenter(); }
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderWithSenderAndUserInfo) {
  std::vector<std::string> calls;
  // Only its address matters: it stands for the posting object.
  int sender = 0;
  center()->AddObserver("A", [&](const NSNotification& n) {
    calls.push_back("first:" + n.UserInfo.at("key"));
    EXPECT_EQ(n.Object, &sender);
  });
  center()->AddObserver("B", [&](const NSNotification&) { calls.push_back("other-name"); });
  center()->AddObserver("A", [&](const NSNotification&) { calls.push_back("second"); });
  center()->PostNotification("A", &sender, {{"key", "value"}});
  EXPECT_EQ(calls, (std::vector<std::string>{"first:value", "second"}));
}

TEST_F(NotificationCenterTest, HandlersMayAddRemoveAndPostDuringDelivery) {
  std::vector<std::string> calls;
  // Declared ahead of the first handler, which captures it by reference and reads it only when the
  // post comes.
  platform::NSObserverToken second;
  center()->AddObserver("A", [&](const NSNotification&) {
    calls.push_back("first");
    center()->RemoveObserver(second); // removed before its turn: not called
    center()->AddObserver("A", [&](const NSNotification&) { calls.push_back("added"); });
    center()->PostNotification("B");
  });
  second = center()->AddObserver("A", [&](const NSNotification&) { calls.push_back("second"); });
  center()->AddObserver("B", [&](const NSNotification&) { calls.push_back("nested"); });
  center()->PostNotification("A");
  // The observer added during the delivery is not called in it; it first hears the next post.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "nested"}));
  calls.clear();
  center()->PostNotification("A");
  EXPECT_EQ(calls.front(), "first");
  EXPECT_EQ(calls.back(), "added");
}

TEST_F(NotificationCenterTest, HandlerMayRemoveItselfDuringItsOwnDelivery) {
  int calls = 0;
  // Captured by reference, because the token is assigned only after the handler has been made.
  platform::NSObserverToken token;
  token = center()->AddObserver("A", [&](const NSNotification&) {
    ++calls;
    center()->RemoveObserver(token);
  });
  center()->PostNotification("A");
  center()->PostNotification("A");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(center()->ObserverCount("A"), 0u);
}

TEST_F(NotificationCenterTest, RemovalWhileAnotherThreadPostsWaitsAndEndsDelivery) {
  std::atomic<int> calls{0};
  std::atomic<bool> inside{false};
  std::atomic<bool> stop{false};
  auto token = center()->AddObserver("tick", [&](const NSNotification&) {
    inside = true;
    ++calls;
    std::this_thread::yield();
    inside = false;
  });
  // The thread keeps its own shared pointer to the center instead of calling the fixture.
  std::thread poster([&, center = center()] {
    while (!stop) {
      center->PostNotification("tick");
    }
  });
  // Makes sure that deliveries are really going on when the removal comes.
  while (calls.load() < 50) {
    std::this_thread::yield();
  }
  center()->RemoveObserver(token);
  // RemoveObserver has waited for a running handler, so none is inside once it returns.
  EXPECT_FALSE(inside.load());
  const int atRemoval = calls.load();
  // Many more posts go out; none reaches the removed observer.
  for (int i = 0; i < 200; ++i) {
    center()->PostNotification("tick");
  }
  stop = true;
  poster.join();
  // Compared after the join, when no more posts can come.
  EXPECT_EQ(calls.load(), atRemoval);
}

} // namespace
} // namespace zelvor::test
