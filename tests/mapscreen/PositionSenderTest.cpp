/*
 * Drives the position sender through its send chain over real HTTP. StartChain claims the chain, a
 * failed request is repeated while a call is active, and the claim is given up at the first
 * success or when nothing can be sent. SetUp points the server addresses at the loopback server,
 * launches the app and gives the sender its client and service name. Requests run in the
 * background, so a test sets the hub's fix and call state, queues the replies, starts the chain
 * and then waits for the console line that marks its end.
 */
#include "screens/mapscreen/PositionSender.h"
#include "core/ConvertHelper.h"
#include "core/ValueCodec.h"
#include "foundation/AppSettings.h"
#include "platform/location/CLLocation.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PartFixture.h"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace zelvor::test {
namespace {

// The send chain alone: the app runs behind an empty screen, the sender talks to a loopback
// server, and the test plays the call's state.
class PositionSenderTest : public PartFixture {
protected:
  void SetUp() override {
    PartFixture::SetUp();
    nlohmann::json config = {
        {"ServerBaseAddress1", server.Url("/s1")}, {"ServerBaseAddress2", server.Url("/s2")},
        {"ServerBaseAddress3", server.Url("/s3")}, {"ServicePathSuffix", "/send"},
        {"PositionQueryAttempt", "&try="},         {"PositionOkReplyB", "OK"}};
    // Written before Launch, so the app starts with the loopback addresses.
    std::ofstream(phone->DataFolder() / "config.json") << config.dump();
    Launch();
    sender = std::make_shared<PositionSender>(PartHub());
    // The same number is needed to decode the sent coordinates in the read-back test.
    AppSettings::Instance()->SetMobileNumber("4791234567");
    sender->SetService(std::make_shared<core::ServiceClient>());
    sender->SetServiceName(MapScreenTexts::ServiceName113);
  }
  void TearDown() override {
    // The sender works on the hub and is released before the app goes down.
    sender.reset();
    PartFixture::TearDown();
  }

  void Fix() { PartHub().LastLocation = std::make_shared<platform::CLLocation>(59.9, 10.7); }

  LoopbackServer server;
  std::shared_ptr<PositionSender> sender;
};

TEST_F(PositionSenderTest, AChainEndsAtItsFirstSuccessAndRunsOnceAtATime) {
  Fix();
  // The active call is what lets the chain go on after the 500; the next test shows it ending
  // after one request without it.
  PartHub().IsCallActive = true;
  server.Enqueue(ScriptedReply(500));
  server.Enqueue(ScriptedReply(200, "OK"));
  EXPECT_TRUE(sender->StartChain(MapScreenTexts::PositionSendStartLine));
  EXPECT_TRUE(sender->IsSending());
  EXPECT_FALSE(sender->StartChain(MapScreenTexts::PositionSendStartLine)) << "one at a time";
  // The line carries the number of the attempt that succeeded: 2 here, as the first was answered
  // with a 500.
  WaitForConsole(fmt::format(MapScreenTexts::SendSucceededFormat, 2));
  EXPECT_FALSE(sender->IsSending());
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The refused second start has written no start line of its own.
  EXPECT_EQ(ConsoleCount(MapScreenTexts::PositionSendStartLine), 1);
  // The chain has ended the background task it ran under and also forgotten its identifier.
  EXPECT_TRUE(phone->OpenBackgroundTasks().empty());
  EXPECT_EQ(sender->BackgroundTaskId(), platform::UIBackgroundTaskInvalid);
}

TEST_F(PositionSenderTest, AFailureWhenNoCallIsActiveIsNotRepeated) {
  Fix();
  server.Enqueue(ScriptedReply(500));
  sender->StartChain(MapScreenTexts::PositionSendStartLine);
  WaitForConsole(MapScreenTexts::SendFailedLine);
  // One request although more server addresses are configured.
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
    PartHub().LastLocation = nullptr;
    if (c.fix) {
      Fix();
    }
    sender->SetService(c.client ? std::make_shared<core::ServiceClient>() : nullptr);
    EXPECT_EQ(sender->Service() != nullptr, c.client);
    // True even though nothing is sent: the result says only that no other chain was running, so
    // the released claim is checked separately.
    EXPECT_TRUE(sender->StartChain(MapScreenTexts::PositionSendStartLine));
    EXPECT_FALSE(sender->IsSending());
    EXPECT_EQ(ConsoleCount(std::string(MapScreenTexts::PositionSendFailedLine) + c.reason), 1);
  }
  EXPECT_TRUE(server.Requests().empty());
}

// The coordinates travel encoded and must read back; a device whose decimal separator is more
// than one byte (the Arabic one) is no exception.
TEST_F(PositionSenderTest, TheSentCoordinatesReadBackWhateverTheDeviceSeparator) {
  struct Case {
    const char* separator;
    const char* accuracy;
  };
  // The Arabic separator U+066B is the two bytes D9 AB in UTF-8, so 12.5 travels as 12%D9%AB5; the
  // plain comma is sent as it is.
  for (const Case c : {Case{".", "12.5"}, Case{",", "12,5"}, Case{"\u066B", "12%D9%AB5"}}) {
    SCOPED_TRACE(c.separator);
    phone->Settings().DecimalSeparator = c.separator;
    phone->Restart();
    // The same sender is used after the restart, and its client, the call state and the fix are
    // set afresh in each pass.
    sender->SetService(std::make_shared<core::ServiceClient>());
    PartHub().IsCallActive = true;
    PartHub().LastLocation = std::make_shared<platform::CLLocation>(
        platform::CLLocationCoordinate2D{59.91273, -10.74609}, 0.0, 12.5, 10.0,
        platform::NSDate::Now(), -1.0, -1.0);
    server.Enqueue(ScriptedReply(200, "OK"));
    // The passes share one server, so a new request shows only as a higher count than before.
    const std::size_t before = server.Requests().size();
    ASSERT_TRUE(sender->StartChain(MapScreenTexts::PositionSendStartLine));
    ASSERT_TRUE(phone->RunUntil([&] { return server.Requests().size() > before; }));
    const std::string target = server.Requests().back().Target;
    const auto value = [&target](const std::string& name) {
      const std::size_t from = target.find(name) + name.size();
      // For the last parameter find returns npos, the count becomes huge, and substr takes
      // everything to the end.
      return target.substr(from, target.find('&', from) - from);
    };
    const std::string coordinates = value("&pos=");
    // Splits at the first comma, so the encoded latitude must not contain one, not even when the
    // device's separator is a comma.
    const std::size_t comma = coordinates.find(',');
    ASSERT_NE(comma, std::string::npos) << target;
    const std::optional<std::string> mobile = "4791234567";
    EXPECT_EQ(core::ConvertHelper::ParseNumber(
                  core::ValueCodec::Decode(mobile, coordinates.substr(0, comma))),
              59.91273);
    EXPECT_EQ(core::ConvertHelper::ParseNumber(
                  core::ValueCodec::Decode(mobile, coordinates.substr(comma + 1))),
              -10.74609);
    EXPECT_EQ(value("&accuracy="), c.accuracy);
    // The chain must have ended before the next pass can claim it.
    WaitForConsole(fmt::format(MapScreenTexts::SendSucceededFormat, 1));
  }
}

} // namespace
} // namespace zelvor::test
