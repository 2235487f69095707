/*
 * Sends call events through the simulated phone and checks the three effects of CallStateWatch:
 * the hub's flag, a posted notification and a call to its listener. The flag and the post are
 * checked right after the event, the listener after the main queue has run. The last test takes
 * away first the listener and then the watch.
 */
#include "screens/callarea/CallStateWatch.h"
#include "foundation/NotificationNames.h"
#include "platform/base/MainQueue.h"
#include "screens/callarea/CallAreaTexts.h"
#include "tests/callarea/BusAndAlerts.h"
#include "tests/support/PartFixture.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace zelvor::test {
namespace {

// The call-area screen's call events without a screen: the listener counts what it heard.
class CallStateWatchTest : public PartFixture {
protected:
  class Listener : public CallStateWatch::Listener {
  public:
    void OnCallStateChanged() override {
      ++heard;
      // Counts calls off the main thread instead of asserting here, so the test can check the
      // total once at the end.
      offMain += platform::MainQueue::IsMainThread() ? 0 : 1;
    }
    int heard = 0;
    int offMain = 0;
  };

  void SetUp() override {
    PartFixture::SetUp();
    Launch();
    listener = std::make_shared<Listener>();
    watch = std::make_shared<CallStateWatch>(PartHub(), listener);
    watch->StartWatching();
    posted = posts.Count(NotificationNames::CallStateChangedNotification, watch.get());
  }
  void TearDown() override {
    // The counter was given the watch's bare pointer, so it is cleared while the watch still
    // exists.
    posts.Clear();
    watch.reset();
    PartFixture::TearDown();
  }

  std::shared_ptr<Listener> listener;
  std::shared_ptr<CallStateWatch> watch;
  PostCounter posts;
  std::shared_ptr<std::atomic<int>> posted;
};

TEST_F(CallStateWatchTest, EachEventSetsTheFlagPostsAndReachesTheListenerOnTheMainThread) {
  struct Step {
    const char* state;
    bool active;
  };
  const Step steps[] = {
      {"dialing", true}, {"connected", true}, {"disconnected", false}, {"incoming", true}};
  int count = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.state);
    phone->CallEvent(step.state);
    ++count;
    EXPECT_EQ(PartHub().IsCallActive.load(), step.active);
    EXPECT_EQ(*posted, count);
    // The flag and the post must be there before this; the listener's call may still be waiting in
    // the queue.
    phone->RunUntilIdle();
    EXPECT_EQ(listener->heard, count);
  }
  EXPECT_EQ(listener->offMain, 0);
  // The console names each event's flag.
  const std::string_view format(CallAreaTexts::CallEventFormat);
  // The part of the format before its first placeholder is the same for any event, so it finds the
  // lines whatever flag they name.
  const std::string prefix(format.substr(0, format.find('{')));
  int lines = 0;
  for (const auto& text : phone->Journal().Texts("console")) {
    lines += text.starts_with(prefix) ? 1 : 0;
  }
  EXPECT_EQ(lines, 4);
}

TEST_F(CallStateWatchTest, AGoneListenerIsToldNothingAndAGoneWatchHearsNoMoreEvents) {
  listener.reset();
  phone->CallEvent("dialing");
  phone->RunUntilIdle();
  EXPECT_TRUE(PartHub().IsCallActive);
  EXPECT_EQ(*posted, 1);

  // The next event would clear the flag if it were heard, so a flag still true shows that the
  // watch has let go.
  watch.reset();
  phone->CallEvent("disconnected");
  phone->RunUntilIdle();
  EXPECT_TRUE(PartHub().IsCallActive);
  EXPECT_EQ(*posted, 1);
}

} // namespace
} // namespace zelvor::test
