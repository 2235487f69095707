#include "tests/support/MapScreenFixture.h"

#include "app/InterfaceDescription.h"
#include "foundation/AppDelegate.h"
#include "foundation/AppSettings.h"
#include "platform/ui/UIStoryboard.h"
#include "tests/support/InitialSceneScope.h"
#include "tests/support/LoopbackServer.h"

#include <fmt/format.h>
#include <fstream>
#include <optional>

namespace zelvor::test {
namespace {

constexpr const char* InertRoot = "SendChainTestRoot";

// The extra-service mode is never switched on by the app; these tests switch it on before the
// map screen loads, with a registered number and the position service on a loopback server.
class SendChainTest : public MapScreenFixture {
protected:
  void SetUp() override {
    MapScreenFixture::SetUp();
    auto& storyboard = platform::UIStoryboard::Main();
    storyboard.RegisterScene(InertRoot,
                             [] { return std::make_shared<platform::UIViewController>(); });
    firstScene_.emplace(InertRoot);
    nlohmann::json config = {
        {"ServerBaseAddress1", server.Url("/s1")}, {"ServerBaseAddress2", server.Url("/s2")},
        {"ServerBaseAddress3", server.Url("/s3")}, {"ServicePathSuffix", "/send"},
        {"PositionQueryAttempt", "&try="},         {"PositionOkReplyB", "OK"}};
    std::ofstream(phone->DataFolder() / "config.json") << config.dump();
  }
  void TearDown() override {
    MapScreenFixture::TearDown();
    firstScene_.reset();
  }

  // The map screen in the extra-service mode with its location updates running.
  std::shared_ptr<MainViewController> StartScreen() {
    phone->Contacts().Answer(true);
    phone->Location().Answer(true);
    Launch();
    Hub().IsExtraServiceMode = true;
    AppSettings::Instance()->SetIsMobileRegistered(true);
    AppSettings::Instance()->SetMobileNumber("4791234567");
    auto screen = std::dynamic_pointer_cast<MainViewController>(
        platform::UIStoryboard::Main().InstantiateViewController(MainViewController::ClassName));
    phone->TopViewController()->PresentViewController(screen, false);
    screen->RequestContactsAccess();
    phone->RunUntilIdle();
    EXPECT_TRUE(Hub().IsUpdatingLocation);
    EXPECT_TRUE(screen->SenderForTesting().Service());
    return screen;
  }

  LoopbackServer server;

private:
  std::optional<InitialSceneScope> firstScene_;
};

// A client whose every send raises, as one whose reply cannot be read would.
class RaisingClient : public core::ServiceClient {
public:
  std::future<core::ServiceReplyA>
  SendPositionAsync(std::string, std::string, std::string, std::string, std::string, std::string,
                    std::string, std::string, std::int32_t,
                    core::Completion<core::ServiceReplyA> completion) override {
    ++Sends;
    return core::Async::Run<core::ServiceReplyA>(
        []() -> core::ServiceReplyA { throw std::runtime_error("unreadable reply"); },
        std::move(completion));
  }
  std::atomic<int> Sends{0};
};

TEST_F(SendChainTest, FailedSendsAreRepeatedSevenTimesAtMostWhileTheCallLasts) {
  auto screen = StartScreen();
  phone->DeliverFix(59.9, 10.7, 12.5);
  for (int i = 0; i < 8; ++i) {
    server.Enqueue(ScriptedReply(500));
  }
  phone->CallEvent("connected");
  WaitForConsole(MapScreenTexts::SendGaveUpLine);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 7u);
  const char* servers[] = {"/s1/send", "/s2/send", "/s3/send"};
  for (std::size_t i = 0; i < requests.size(); ++i) {
    EXPECT_TRUE(requests[i].Target.starts_with(servers[i % 3])) << requests[i].Target;
    EXPECT_TRUE(requests[i].Target.ends_with("&try=" + std::to_string(i + 1)))
        << requests[i].Target;
  }
  EXPECT_EQ(ConsoleCount(MapScreenTexts::SendRetryLine), 6);
  // One background task per completion, each ended exactly once.
  EXPECT_TRUE(phone->OpenBackgroundTasks().empty());
  const auto tasks = phone->Journal().Texts("background-task");
  EXPECT_EQ(std::count_if(tasks.begin(), tasks.end(),
                          [](const auto& t) { return t.starts_with("begin"); }),
            7);
  EXPECT_EQ(std::count_if(tasks.begin(), tasks.end(),
                          [](const auto& t) { return t.starts_with("end "); }),
            7);
  EXPECT_FALSE(screen->SenderForTesting().IsSending());
}

TEST_F(SendChainTest, AFailureAfterTheCallEndedIsNotRepeated) {
  auto screen = StartScreen();
  phone->DeliverFix(59.9, 10.7, 12.5);
  server.Enqueue(ScriptedReply(500).DelayedBy(std::chrono::milliseconds(300)));
  // The call ends while the first send is on its way.
  phone->Telephony().CallEvent("connected");
  // The server holds its record of requests while it delays a reply, so the test watches the
  // app's own line instead.
  WaitForConsole(MapScreenTexts::PositionSendStartLine);
  ASSERT_TRUE(phone->RunUntil([&] { return Hub().IsCallActive.load(); }));
  phone->Telephony().CallEvent("disconnected");
  ASSERT_TRUE(phone->RunUntil([&] { return !Hub().IsCallActive; }));
  WaitForConsole(MapScreenTexts::SendFailedLine);
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(ConsoleCount(MapScreenTexts::SendRetryLine), 0);
  EXPECT_TRUE(phone->OpenBackgroundTasks().empty());
}

TEST_F(SendChainTest, ASendWithoutAFixLeavesTheNextFixToStartTheChain) {
  auto screen = StartScreen();
  server.Enqueue(ScriptedReply(200, "OK"));
  phone->CallEvent("connected");
  EXPECT_TRUE(ConsoleMentions(MapScreenTexts::NoFixReason));
  EXPECT_TRUE(screen->ProgressForTesting().IsInCall);
  EXPECT_FALSE(screen->SenderForTesting().IsSending());
  phone->DeliverFix(59.9, 10.7, 12.5);
  WaitForConsole(fmt::format(MapScreenTexts::SendSucceededFormat, 1));
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(phone->OpenBackgroundTasks().empty());
}

TEST_F(SendChainTest, ASecondConnectedEventStartsNoSecondChain) {
  auto screen = StartScreen();
  phone->DeliverFix(59.9, 10.7, 12.5);
  server.Enqueue(ScriptedReply(200, "OK").DelayedBy(std::chrono::milliseconds(300)));
  // Both events and a fix come while the first send is on its way.
  phone->Telephony().CallEvent("connected");
  WaitForConsole(MapScreenTexts::PositionSendStartLine);
  phone->Telephony().CallEvent("connected");
  phone->Location().DeliverFix(59.9001, 10.7, 12.5);
  WaitForConsole(fmt::format(MapScreenTexts::SendSucceededFormat, 1));
  EXPECT_EQ(ConsoleCount(MapScreenTexts::PositionSendStartLine), 1);
  EXPECT_FALSE(ConsoleMentions(MapScreenTexts::FixStartsSendLine));
  EXPECT_EQ(server.Requests().size(), 1u);
}

// A raising attempt ends its chain for the rest of the call, but the next call sends again.
TEST_F(SendChainTest, ARaisingAttemptStopsTheChainUntilTheCallEnds) {
  auto screen = StartScreen();
  auto raising = std::make_shared<RaisingClient>();
  screen->SetPositionServiceForTesting(raising);
  phone->DeliverFix(59.9, 10.7, 12.5);
  phone->CallEvent("connected");
  WaitForConsole(std::string(MapScreenTexts::PositionSendFailedLine) + "unreadable reply");
  EXPECT_TRUE(screen->SenderForTesting().IsSending());
  phone->DeliverFix(59.9001, 10.7, 12.5);
  EXPECT_EQ(raising->Sends, 1) << "no second chain within the call";
  phone->CallEvent("disconnected");
  EXPECT_FALSE(screen->SenderForTesting().IsSending());

  screen->SetPositionServiceForTesting(std::make_shared<core::ServiceClient>());
  server.Enqueue(ScriptedReply(200, "OK"));
  phone->CallEvent("connected");
  WaitForConsole(fmt::format(MapScreenTexts::SendSucceededFormat, 1));
  EXPECT_EQ(server.Requests().size(), 1u);
}

// The mode as a person meets it: the map screen is the first screen, the owner answers both
// prompts, and nothing is set by hand on the screen or the hub.
class ExtraServiceModeTest : public MapScreenFixture {
protected:
  void SetUp() override {
    MapScreenFixture::SetUp();
    InterfaceDescription::SetExtraServiceMode(true);
    nlohmann::json config = {{"ServerBaseAddress1", server.Url("/s1")},
                             {"ServicePathSuffix", "/send"},
                             {"PositionOkReplyB", "OK"}};
    std::ofstream(phone->DataFolder() / "config.json") << config.dump();
  }
  void TearDown() override {
    MapScreenFixture::TearDown();
    InterfaceDescription::SetExtraServiceMode(false);
  }

  LoopbackServer server;
};

TEST_F(ExtraServiceModeTest, AConnectedCallSendsThePositionWithNothingSetByHand) {
  Defaults().SetBool(true, AppSettings::Keys::IsMobileRegistered);
  Defaults().SetString("4791234567", AppSettings::Keys::MobileNumber);
  Defaults().Synchronize();
  auto& hub = Launch();
  phone->RunUntilIdle();
  ASSERT_TRUE(hub.IsExtraServiceMode);
  EXPECT_TRUE(phone->VisibleAlerts().empty()) << "the mode has no one-time alert";
  EXPECT_TRUE(phone->Contacts().PromptShown());
  phone->Contacts().Answer(true);
  phone->RunUntilIdle();
  EXPECT_EQ(phone->Location().PromptShown(), std::optional<bool>(true)) << "always, in the mode";
  phone->Location().Answer(true);
  phone->RunUntilIdle();
  EXPECT_TRUE(hub.IsUpdatingLocation);
  phone->DeliverFix(59.91273, 10.74609, 12.0);
  EXPECT_EQ(hub.LocationIndicatorState.load(), LocationIndicatorState::Fix);
  EXPECT_NE(Text("labLocationNorth"), "");
  server.Enqueue(ScriptedReply(200, "OK"));
  phone->Tap("btn113Call");
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:113"});
  phone->CallEvent("dialing");
  phone->CallEvent("connected");
  WaitForConsole(fmt::format(MapScreenTexts::SendSucceededFormat, 1));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].Target.starts_with("/s1/send")) << requests[0].Target;
  // A later appearance starts the updates over; the flow is not begun a second time.
  phone->CallEvent("disconnected");
  phone->GoToBackground();
  phone->ReturnToForeground();
  EXPECT_TRUE(hub.IsUpdatingLocation);
  EXPECT_EQ(ConsoleCount(MapScreenTexts::ContactsAccessLine), 1);
}

} // namespace
} // namespace zelvor::test
