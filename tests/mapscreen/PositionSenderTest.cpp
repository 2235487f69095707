#include "screens/mapscreen/PositionSender.h"
#include "foundation/AppSettings.h"
#include "platform/location/CLLocation.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/mapscreen/ScreenlessFixture.h"
#include "tests/support/LoopbackServer.h"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace zelvor::test {
namespace {

// The send chain alone: the app runs behind an empty screen, the sender talks to a loopback
// server, and the test plays the call's state.
class PositionSenderTest : public ScreenlessFixture {
protected:
  void SetUp() override {
    ScreenlessFixture::SetUp();
    nlohmann::json config = {
        {"ServerBaseAddress1", server.Url("/s1")}, {"ServerBaseAddress2", server.Url("/s2")},
        {"ServerBaseAddress3", server.Url("/s3")}, {"ServicePathSuffix", "/send"},
        {"PositionQueryAttempt", "&try="},         {"PositionOkReplyB", "OK"}};
    std::ofstream(phone->DataFolder() / "config.json") << config.dump();
    Launch();
    AppSettings::Instance()->SetMobileNumber("4791234567");
    sender->SetService(std::make_shared<core::ServiceClient>());
    sender->SetServiceName(MapScreenTexts::ServiceName113);
  }
  void TearDown() override {
    sender.reset();
    ScreenlessFixture::TearDown();
  }

  void Fix() { Hub().LastLocation = std::make_shared<platform::CLLocation>(59.9, 10.7); }

  void WaitForConsole(const std::string& line) {
    ASSERT_TRUE(phone->RunUntil([&] { return phone->Journal().Contains("console", line); }))
        << "no console line: " << line;
  }

  int ConsoleCount(const std::string& line) {
    const auto lines = phone->Journal().Texts("console");
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  LoopbackServer server;
  std::shared_ptr<PositionSender> sender = std::make_shared<PositionSender>();
};

TEST_F(PositionSenderTest, AChainEndsAtItsFirstSuccessAndRunsOnceAtATime) {
  Fix();
  Hub().IsCallActive = true;
  server.Enqueue(ScriptedReply(500));
  server.Enqueue(ScriptedReply(200, "OK"));
  EXPECT_TRUE(sender->StartChain(MapScreenTexts::PositionSendStartLine));
  EXPECT_TRUE(sender->IsSending());
  EXPECT_FALSE(sender->StartChain(MapScreenTexts::PositionSendStartLine)) << "one at a time";
  WaitForConsole(fmt::format(MapScreenTexts::SendSucceededFormat, 2));
  EXPECT_FALSE(sender->IsSending());
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(ConsoleCount(MapScreenTexts::PositionSendStartLine), 1);
  EXPECT_TRUE(phone->OpenBackgroundTasks().empty());
  EXPECT_EQ(sender->BackgroundTaskId(), platform::UIBackgroundTaskInvalid);
}

TEST_F(PositionSenderTest, AFailureWhenNoCallIsActiveIsNotRepeated) {
  Fix();
  server.Enqueue(ScriptedReply(500));
  sender->StartChain(MapScreenTexts::PositionSendStartLine);
  WaitForConsole(MapScreenTexts::SendFailedLine);
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_FALSE(sender->IsSending());
  EXPECT_FALSE(phone->Journal().Contains("console", MapScreenTexts::SendGaveUpLine));
}

// Nothing can be sent: the chain is not left claimed, so the next fix may start it.
TEST_F(PositionSenderTest, WithoutAFixOrAClientNothingIsSentAndNoChainStaysClaimed) {
  struct Case {
    bool fix;
    bool client;
    const char* reason;
  };
  for (const Case c : {Case{false, true, MapScreenTexts::NoFixReason},
                       Case{true, false, MapScreenTexts::NoClientReason}}) {
    SCOPED_TRACE(c.reason);
    Hub().LastLocation = nullptr;
    if (c.fix) {
      Fix();
    }
    sender->SetService(c.client ? std::make_shared<core::ServiceClient>() : nullptr);
    EXPECT_EQ(sender->Service() != nullptr, c.client);
    EXPECT_TRUE(sender->StartChain(MapScreenTexts::PositionSendStartLine));
    EXPECT_FALSE(sender->IsSending());
    EXPECT_EQ(ConsoleCount(std::string(MapScreenTexts::PositionSendFailedLine) + c.reason), 1);
  }
  EXPECT_TRUE(server.Requests().empty());
}

} // namespace
} // namespace zelvor::test
