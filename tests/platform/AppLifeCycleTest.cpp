/*
 * Drives a simulated phone through launch, background, restart and termination, and checks what
 * the app delegate hears, what a new process still sees and where callbacks run. The fixture
 * registers the delegate class under a name and gives the phone an entry that starts the app with
 * that name, so each test launches before it uses the app. The delegate reports through a
 * file-level pointer into the fixture's log. Work that is queued or handed to another thread is
 * settled by running the phone until idle before its result is checked.
 */
#include "platform/base/MainQueue.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/base/Timer.h"
#include "platform/device/SCNetworkReachability.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/PhoneFixture.h"

#include <future>
#include <latch>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;

// The app builds its delegate from a class name, so a test has no chance to hand it a log; this
// pointer is the way in. It is set in SetUp and cleared at the end of TearDown.
std::vector<std::string>* calls = nullptr;

class TestDelegate : public platform::UIApplicationDelegate {
public:
  std::shared_ptr<platform::UIWindow> Window() const override { return window_; }
  void SetWindow(std::shared_ptr<platform::UIWindow> window) override { window_ = window; }
  void ApplicationDidFinishLaunching(platform::UIApplication&) override { Add("launched"); }
  void ApplicationDidBecomeActive(platform::UIApplication&) override { Add("active"); }
  void ApplicationWillResignActive(platform::UIApplication&) override { Add("resign"); }
  void ApplicationDidEnterBackground(platform::UIApplication&) override { Add("background"); }
  void ApplicationWillEnterForeground(platform::UIApplication&) override { Add("foreground"); }
  void ApplicationWillTerminate(platform::UIApplication&) override { Add("terminate"); }
  void DidRegisterUserNotificationSettings(platform::UIApplication&,
                                           const platform::UIUserNotificationSettings& s) override {
    // The type bits are logged as one decimal number: alert (4) and sound (2) together read
    // "granted 6".
    Add("granted " + std::to_string(s.Types));
  }

private:
  // Writes through the pointer without a null check, so the delegate may only be called while a
  // fixture is set up.
  static void Add(std::string what) { calls->push_back(std::move(what)); }
  std::shared_ptr<platform::UIWindow> window_;
};

class AppLifeCycleTest : public PhoneFixture {
protected:
  void SetUp() override {
    PhoneFixture::SetUp();
    // Hooked up before the app can launch, as the delegate's first callback already writes to the
    // log.
    calls = &log;
    platform::ClassRegistry::Register<TestDelegate>("TestDelegate");
    phone->SetAppEntry([](int argc, char** argv) {
      // The name must match the one registered above: it is all that the entry gives for finding
      // the delegate class.
      return platform::UIApplicationMain(argc, argv, nullptr, "TestDelegate");
    });
  }
  void TearDown() override {
    // The base goes first, while the pointer still leads to the log, so a delegate callback during
    // its teardown has somewhere to write.
    PhoneFixture::TearDown();
    calls = nullptr;
  }
  // GoogleTest builds a new fixture for each test, so the log starts empty every time.
  std::vector<std::string> log;
};

TEST_F(AppLifeCycleTest, StepsReachTheDelegateInOrder) {
  phone->Launch();
  auto app = platform::UIApplication::SharedApplication();
  ASSERT_TRUE(app);
  EXPECT_TRUE(app->Delegate()->Window()->IsKeyWindow());
  EXPECT_EQ(app->ApplicationState(), platform::UIApplicationState::Active);
  phone->GoToBackground();
  EXPECT_EQ(app->ApplicationState(), platform::UIApplicationState::Background);
  phone->ReturnToForeground();
  phone->Terminate();
  // "active" comes twice, once from the launch and once from the return. Leaving passes through
  // "resign" before "background", and coming back through "foreground" before "active".
  EXPECT_EQ(log, (std::vector<std::string>{"launched", "active", "resign", "background",
                                           "foreground", "active", "terminate"}));
  EXPECT_FALSE(phone->IsAppRunning());
  // With no app running, a life cycle step is an error of the caller and throws rather than being
  // ignored.
  EXPECT_THROW(phone->GoToBackground(), std::logic_error);
}

TEST_F(AppLifeCycleTest, RestartKeepsSynchronisedDefaultsAndDropsTheOldProcess) {
  phone->Launch();
  auto defaults = platform::NSUserDefaults::StandardUserDefaults();
  defaults->SetBool(true, "kept");
  defaults->Synchronize();
  // Set after the last Synchronize, so it exists only in the old process's memory and must be
  // missing after the restart.
  defaults->SetBool(true, "unsynchronised");
  int oldTimerCalls = 0;
  // The timer object outlives the restart because it is a local of the test. A count of 0 after
  // time has advanced therefore shows that the restart silenced it, not that it was destroyed.
  platform::Timer oldTimer(100);
  oldTimer.SetElapsed([&] { ++oldTimerCalls; });
  oldTimer.Start();
  auto oldApp = platform::UIApplication::SharedApplication();

  phone->Restart();
  EXPECT_NE(platform::UIApplication::SharedApplication(), oldApp);
  EXPECT_TRUE(platform::NSUserDefaults::StandardUserDefaults()->BoolForKey("kept"));
  EXPECT_FALSE(platform::NSUserDefaults::StandardUserDefaults()->HasKey("unsynchronised"));
  Advance(1s);
  EXPECT_EQ(oldTimerCalls, 0);
  // The restart launches the app again by itself, and the new delegate writes to the same log, so
  // the last entry is its "active".
  EXPECT_EQ(log.back(), "active");
}

TEST_F(AppLifeCycleTest, RestartStartsCleanOfWhatTheOldProcessLeft) {
  phone->Launch();
  auto window = platform::UIApplication::SharedApplication()->Delegate()->Window();
  auto field = std::make_shared<platform::UITextField>();
  window->AddSubview(field);
  // Asserted, as is the visible hud below: unless the old process really had a first responder and
  // a hud, their absence after the restart would prove nothing.
  ASSERT_TRUE(field->BecomeFirstResponder());
  auto hud = std::make_shared<platform::ProgressHud>(*window);
  hud->Show(false);
  ASSERT_EQ(platform::ProgressHud::Visible().size(), 1u);
  int heard = 0;
  auto target = platform::SCNetworkReachability::CreateWithName("host.example");
  target->SetCallback([&](platform::SCNetworkReachability&, std::uint32_t) { ++heard; });
  target->ScheduleWithRunLoop();

  // The test still holds the old objects; only the process that knew them is gone.
  phone->Restart();
  EXPECT_FALSE(field->IsFirstResponder());
  EXPECT_TRUE(platform::ProgressHud::Visible().empty());
  // The change is to the very host the old target was scheduled for, and the loop then runs until
  // idle, so a callback that had survived would be counted.
  phone->SetReachabilityFlags("host.example", 0x2);
  phone->RunUntilIdle();
  EXPECT_EQ(heard, 0);
}

TEST_F(AppLifeCycleTest, NotificationPermissionIsAnsweredOnMainWithWhatTheUserAllows) {
  // The app asks for 7, all three bits, but the user allows only alert and sound, 4 + 2. The
  // delegate must hear what both have in common: 7 & 6 = 6.
  phone->Settings().NotificationTypesGranted =
      platform::UIUserNotificationTypeAlert | platform::UIUserNotificationTypeSound;
  phone->Launch();
  platform::UIApplication::SharedApplication()->RegisterUserNotificationSettings(
      platform::UIUserNotificationSettings::SettingsForTypes(7));
  phone->RunUntilIdle();
  EXPECT_EQ(log.back(), "granted 6");
}

TEST_F(AppLifeCycleTest, AlertIsRecordedAndATapRunsItsHandlerOnMain) {
  phone->Launch();
  auto alert = std::make_shared<platform::UIAlertView>("Title", "Message", "OK",
                                                       std::vector<std::string>{"Call"});
  // -1 is no button's index, so a handler that never ran cannot pass for a tap.
  int tapped = -1;
  bool onMain = false;
  alert->SetClickedHandler([&](int index) {
    tapped = index;
    onMain = platform::MainQueue::IsMainThread();
  });
  alert->Show();
  ASSERT_EQ(phone->VisibleAlerts().size(), 1u);
  EXPECT_EQ(phone->VisibleAlerts()[0]->ButtonTitles(), (std::vector<std::string>{"OK", "Call"}));
  EXPECT_TRUE(phone->Journal().Contains("alert", "Title | Message | [OK] [Call]"));
  // Indexes follow ButtonTitles: 0 is "OK", the cancel button, and 1 is "Call".
  phone->TapAlertButton(1);
  EXPECT_EQ(tapped, 1);
  EXPECT_TRUE(onMain);
  EXPECT_TRUE(phone->VisibleAlerts().empty());
  // The first tap dismissed the alert, so even index 0, valid a moment ago, has nothing left to
  // hit.
  EXPECT_THROW(phone->TapAlertButton(0), std::out_of_range);
}

TEST_F(AppLifeCycleTest, InvokeOnMainFromABackgroundThreadWaitsForTheMainThread) {
  phone->Launch();
  std::atomic<bool> ran{false};
  std::atomic<bool> sawMain{false};
  // The thread can get past InvokeOnMain only when the main thread runs the queued work. The test
  // must therefore run the loop and not block on the thread, or each would wait for the other.
  platform::Dispatch::Background([&] {
    platform::MainQueue::InvokeOnMain([&] { sawMain = platform::MainQueue::IsMainThread(); });
    ran = true;
  });
  phone->RunUntilIdle();
  EXPECT_TRUE(ran.load());
  EXPECT_TRUE(sawMain.load());
}

TEST_F(AppLifeCycleTest, RunOrPostRunsInlineOnMainAndQueuesFromElsewhere) {
  phone->Launch();
  std::vector<std::string> order;
  platform::MainQueue::RunOrPost([&] { order.push_back("inline"); });
  order.push_back("after inline");
  // This order shows that the work ran before RunOrPost returned; had it been queued, "after
  // inline" would come first.
  EXPECT_EQ(order, (std::vector<std::string>{"inline", "after inline"}));

  std::atomic<bool> returned{false};
  // Starts as true, the failing value, so the test passes only if the thread really looked and
  // found the work not yet run.
  std::atomic<bool> ranBeforeReturn{true};
  std::atomic<bool> sawMain{false};
  std::atomic<bool> ran{false};
  std::latch looked(1);
  platform::Dispatch::Background([&] {
    // The main thread waits below and runs no loop, so the work can only have been queued.
    platform::MainQueue::RunOrPost([&] {
      sawMain = platform::MainQueue::IsMainThread();
      ran = true;
    });
    ranBeforeReturn = ran.load();
    returned = true;
    // Comes last, so once the main thread is let through, the work is queued and the look at it is
    // recorded.
    looked.count_down();
  });
  // The loop starts only once the thread has posted and looked: else it could run the work
  // in between.
  looked.wait();
  phone->RunUntilIdle();
  EXPECT_TRUE(returned.load());
  EXPECT_FALSE(ranBeforeReturn.load());
  EXPECT_TRUE(ran.load());
  EXPECT_TRUE(sawMain.load());
}

TEST_F(AppLifeCycleTest, AnErrorThatNoOneHandlesIsNamedOnTheConsole) {
  phone->Launch();
  // Gives a future that already holds its error. The promise ends with the call, but the future
  // keeps the shared state alive.
  const auto failing = [](const char* what) {
    std::promise<int> promise;
    promise.set_exception(std::make_exception_ptr(std::runtime_error(what)));
    return promise.get_future();
  };
  std::string handled;
  platform::Dispatch::Then<int>(
      failing("handled"), [](int) {},
      [&handled](std::exception_ptr error) {
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          handled = e.what();
        }
      });
  phone->RunUntilIdle();
  EXPECT_EQ(handled, "handled");
  // Other lines may already be on the console, so the check below counts from here and expects
  // exactly one more.
  const auto before = phone->Journal().Texts("console").size();

  bool continued = false;
  // No error handler is given this time: the value handler must be skipped, and the error's own
  // text must reach the console.
  platform::Dispatch::Then<int>(failing("no reply"), [&continued](int) { continued = true; });
  phone->RunUntilIdle();
  EXPECT_FALSE(continued);
  const auto lines = phone->Journal().Texts("console");
  ASSERT_EQ(lines.size(), before + 1);
  EXPECT_NE(lines.back().find("no reply"), std::string::npos) << lines.back();
}

} // namespace
} // namespace zelvor::test
