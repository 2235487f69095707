/*
 * Tests the client that sends positions to one of three servers, plus its two request kinds that
 * ignore the chosen server. A loopback server plays all three under the paths /s1, /s2 and /s3, so
 * the path of a recorded request shows which one was chosen. Scripted replies decide whether a
 * send succeeds, is refused or fails, and Mode() then shows whether the client moved on. The tests
 * wait on each future before checking, because the mode and the recorded requests are settled only
 * by then.
 */
#include "core/ServiceClient.h"
#include "tests/core/TestConfig.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

namespace zelvor::test {
namespace {

using namespace core;

class ServiceClientTest : public ::testing::Test {
protected:
  // The order of these members matters: the configuration takes its addresses from the server, and
  // the client takes the configuration, so each must be constructed before the next.
  LoopbackServer server;
  std::shared_ptr<const CoreConfig> config = ConfigFor(server);
  ServiceClient client{config};

  ServiceReplyA Send(std::int32_t attempt = 1) {
    return client
        .SendPositionAsync("4791234567", "1234.5", "678.9", "Ambulance", "12", "", "zelvor",
                           "2.1.0", attempt)
        .get();
  }

  // Cuts the target at the query, so "/s2/send?n=1" gives "/s2/send". The call to at() throws if
  // fewer requests arrived than the test expects.
  std::string PathOf(std::size_t request) const {
    const std::string target = server.Requests().at(request).Target;
    return target.substr(0, target.find('?'));
  }

  // With both texts left out, Reply(false) is the record expected when no readable reply came.
  static ServiceReplyA Reply(bool success, std::optional<std::string> text1 = {},
                             std::optional<std::string> text2 = {}) {
    ServiceReplyA reply;
    reply.Success = success;
    reply.Text1 = std::move(text1);
    reply.Text2 = std::move(text2);
    return reply;
  }
};

// A decimal comma in a coordinate must become a point, because the comma is what separates the two
// coordinates: "-59,91273" and "10,74609" arrive as "-59.91273,10.74609".
TEST_F(ServiceClientTest, BuildsThePositionSendFromNineteenPieces) {
  server.Enqueue(ScriptedReply(200, "Done"));
  const ServiceReplyA reply =
      client
          .SendPositionAsync("+47 912 34 567", "-59,91273", "10,74609", "Ambulance", "12",
                             "Need help & fast", "zelvor", "2.1.0", 3)
          .get();
  EXPECT_TRUE(reply.Success);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Target, "/s1/send?n=%2B47%20912%2034%20567&pos=-59.91273,10.74609"
                                "&svc=Ambulance&acc=12&txt=Need%20help%20%26%20fast&tag=zelvor"
                                "&ver=2.1.0&try=3");
  EXPECT_EQ(requests[0].Header(TestHeaderName), TestHeaderValue);
}

// An empty text still sends its key, as "&txt=". The coordinates are whole numbers here, so the
// only comma in the query is the separator between them.
TEST_F(ServiceClientTest, ValuesSentAsTheyAreCannotBreakTheQuery) {
  client.SendPositionAsync("1", "2", "3", "Fire & Rescue", "12 m", "", "a#b", "2.1+beta", 1).get();
  EXPECT_EQ(server.Requests().at(0).Target, "/s1/send?n=1&pos=2,3&svc=Fire%20%26%20Rescue"
                                            "&acc=12%20m&txt=&tag=a%23b&ver=2.1%2Bbeta&try=1");
}

// The client starts at server 1 and each failure moves it one on, 1 to 2 to 3 to 1. The fourth
// send therefore goes to server 1 again and leaves the mode at 2.
TEST_F(ServiceClientTest, FailedSendsRotateAcrossTheThreeServers) {
  server.SetDefaultReply(ScriptedReply(500));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Send(), Reply(false));
  }
  EXPECT_EQ(PathOf(0), "/s1/send");
  EXPECT_EQ(PathOf(1), "/s2/send");
  EXPECT_EQ(PathOf(2), "/s3/send");
  EXPECT_EQ(PathOf(3), "/s1/send");
  EXPECT_EQ(client.Mode(), 2);
}

TEST_F(ServiceClientTest, EveryKindOfFailedSendRotatesButAReadableRefusalDoesNot) {
  struct Case {
    ScriptedReply reply;
    ServiceReplyA expected;
    bool rotates;
  };
  // What decides is whether the reply could be read, not whether it reports success. A record with
  // Success false, or without the flag, keeps the server, while "Accepted", an empty body and
  // "null" count as failures and move on. The success text "Done" is accepted in any letter case.
  const Case cases[] = {
      {ScriptedReply(200, "Done"), Reply(true), false},
      {ScriptedReply(200, "DONE"), Reply(true), false},
      {ScriptedReply(200, R"({"Success":true,"Text1":"a","Text2":"b"})"), Reply(true, "a", "b"),
       false},
      {ScriptedReply(200, R"({"Success":false,"Text1":"busy"})"), Reply(false, "busy"), false},
      {ScriptedReply(200, R"({"Text2":"no flag"})"), Reply(false, {}, "no flag"), false},
      {ScriptedReply(503), Reply(false), true},
      {ScriptedReply(200, "Done.").Dropped(), Reply(false), true},
      {ScriptedReply(200, "Done").DelayedBy(PastTimeout), Reply(false), true},
      {ScriptedReply(200, "Accepted"), Reply(false), true},
      {ScriptedReply(200, ""), Reply(false), true},
      {ScriptedReply(200, "null"), Reply(false), true},
      {ScriptedReply(200, R"({"Success":1})"), Reply(false), true},
      {ScriptedReply(200, DeeplyNested("Text1")), Reply(false), true},
  };
  for (const Case& c : cases) {
    // A failed case leaves the mode at 2, so each case starts again from server 1.
    client.SetMode(1);
    server.Enqueue(c.reply);
    EXPECT_EQ(Send(), c.expected) << c.reply.Body;
    EXPECT_EQ(client.Mode(), c.rotates ? 2 : 1) << c.reply.Body;
  }
}

TEST_F(ServiceClientTest, AnUnreachableServerRotatesToo) {
  CoreConfig unreachable = *config;
  // Only the first address refuses connections. The second send must reach /s2, and it is request
  // 0 on the loopback server because the refused one never arrived there.
  unreachable.ServerBaseAddress1 = server.RefusedUrl("/s1");
  ServiceClient refused(std::make_shared<const CoreConfig>(unreachable));
  refused.SendPositionAsync("1", "2", "3", "4", "5", "6", "7", "8", 1).get();
  EXPECT_EQ(refused.Mode(), 2);
  server.Enqueue(ScriptedReply(200, "Done"));
  EXPECT_TRUE(refused.SendPositionAsync("1", "2", "3", "4", "5", "6", "7", "8", 2).get().Success);
  EXPECT_EQ(PathOf(0), "/s2/send");
}

TEST_F(ServiceClientTest, ModeOutsideTheThreeServersGivesThePathAloneAndRecovers) {
  // Mode 0 selects no base address, so the URL is the bare suffix without a host and the send
  // fails before it reaches the server. That failure brings the client back to server 1.
  client.SetMode(0);
  EXPECT_EQ(client.BaseUrl(), "/send");
  EXPECT_EQ(Send(), Reply(false));
  EXPECT_EQ(client.Mode(), 1);
  EXPECT_TRUE(server.Requests().empty());

  // The order of the pairs matters. The first three follow the mode left by the step before, 1 to
  // 2 to 3 to 1; for 7, 0 and -1 the mode is already 1 and must still be 1 afterwards.
  const std::pair<int, int> rotation[] = {{1, 2}, {2, 3}, {3, 1}, {7, 1}, {0, 1}, {-1, 1}};
  for (const auto& [current, next] : rotation) {
    client.NextServer(current);
    EXPECT_EQ(client.Mode(), next) << current;
  }
  client.SetMode(3);
  EXPECT_EQ(client.BaseUrl(), server.Url("/s3/send"));
}

TEST_F(ServiceClientTest, SendsThatFailTogetherOnOneServerMoveOnOnlyOnce) {
  // The delay keeps the first send open while the second starts, so both go out with the mode at
  // 1. If each failure moved the client on, it would end at 3 and skip a server that was never
  // tried.
  server.SetDefaultReply(ScriptedReply(500).DelayedBy(std::chrono::milliseconds(150)));
  auto first = client.SendPositionAsync("1", "2", "3", "4", "5", "6", "7", "8", 1);
  auto second = client.SendPositionAsync("1", "2", "3", "4", "5", "6", "7", "8", 1);
  first.get();
  second.get();
  EXPECT_EQ(client.Mode(), 2);
}

TEST_F(ServiceClientTest, ASendOutlivesItsClient) {
  server.Enqueue(ScriptedReply(500).DelayedBy(std::chrono::milliseconds(50)));
  std::future<ServiceReplyA> reply;
  {
    // The client is destroyed at the end of this block, while the reply is still held back, so the
    // pending send must not depend on the client object.
    ServiceClient shortLived(config);
    reply = shortLived.SendPositionAsync("1", "2", "3", "4", "5", "6", "7", "8", 1);
  }
  EXPECT_FALSE(reply.get().Success);
}

TEST_F(ServiceClientTest, FixedServerAndSingleValueRequests) {
  server.Enqueue(ScriptedReply(200, "OK"));
  EXPECT_TRUE(
      client.FixedServerRequestAsync("+47 1", "59,5", "10,25", "Police", "8", "a b").get().Success);
  EXPECT_EQ(server.Requests().at(0).Target,
            "/a?n=%2B47%201&pos=59.5,10.25&svc=Police&acc=8&txt=a%20b");

  server.Enqueue(ScriptedReply(200, "OK"));
  EXPECT_TRUE(client.SingleValueRequestAsync("a/b c").get().Success);
  EXPECT_EQ(server.Requests().at(1).Target, "/c?v=a%2Fb%20c");
  EXPECT_EQ(client.Mode(), 1) << "neither uses the chosen server";

  // Readable records, missing replies and records that are not there.
  server.Enqueue(ScriptedReply(200, R"({"Success":true,"Text1":"x"})"));
  EXPECT_EQ(client.FixedServerRequestAsync("1", "2", "3", "4", "5", "6").get(), Reply(true, "x"));
  server.Enqueue(ScriptedReply(200, R"({"Success":false,"Text2":"y"})"));
  const ServiceReplyB single = client.SingleValueRequestAsync("1").get();
  EXPECT_FALSE(single.Success);
  EXPECT_EQ(single.Text2, "y");
  for (const ScriptedReply& reply :
       {ScriptedReply(500), ScriptedReply(200, ""), ScriptedReply(200, "null"),
        ScriptedReply(200, "OK").DelayedBy(PastTimeout)}) {
    // Each request uses up one queued reply, so the same reply is queued again for the second kind
    // of request.
    server.Enqueue(reply);
    EXPECT_EQ(client.FixedServerRequestAsync("1", "2", "3", "4", "5", "6").get(), Reply(false));
    server.Enqueue(reply);
    EXPECT_FALSE(client.SingleValueRequestAsync("1").get().Success);
  }
  EXPECT_EQ(client.Mode(), 1);
}

TEST_F(ServiceClientTest, EachRequestWaitsForItsOwnTimeOut) {
  CoreConfig timing = *config;
  // The default is as long as the fixed-server time-out, so a request that used it by mistake
  // would outlast the 1000 ms delay and succeed. The two requests with 200 ms must give up before
  // the reply comes.
  timing.DefaultTimeout = std::chrono::milliseconds(5000);
  timing.FixedServerTimeout = std::chrono::milliseconds(5000);
  timing.PositionSendTimeout = std::chrono::milliseconds(200);
  timing.SingleValueTimeout = std::chrono::milliseconds(200);
  ServiceClient timed(std::make_shared<const CoreConfig>(timing));
  server.SetDefaultReply(ScriptedReply(200, "OK").DelayedBy(std::chrono::milliseconds(1000)));
  EXPECT_TRUE(timed.FixedServerRequestAsync("1", "2", "3", "4", "5", "6").get().Success);
  EXPECT_FALSE(timed.SingleValueRequestAsync("1").get().Success);
  EXPECT_FALSE(timed.SendPositionAsync("1", "2", "3", "4", "5", "6", "7", "8", 1).get().Success);
  // Two requests timed out, but only the position send moves the mode, from 1 to 2.
  EXPECT_EQ(timed.Mode(), 2);
}

TEST_F(ServiceClientTest, FixedServerAndSingleValueRaiseOnUnreadableBodies) {
  // Their success text is compared exactly, so another letter case is read as JSON and fails.
  for (const char* body : {"ok", "Accepted", R"({"Success":"yes"})"}) {
    server.Enqueue(ScriptedReply(200, body));
    // The exception comes out of get(), not out of the call that starts the request. Empty bodies
    // and "null" differ: they give a plain failure without raising.
    EXPECT_ANY_THROW(client.FixedServerRequestAsync("1", "2", "3", "4", "5", "6").get()) << body;
    server.Enqueue(ScriptedReply(200, body));
    EXPECT_ANY_THROW(client.SingleValueRequestAsync("1").get()) << body;
  }
}

} // namespace
} // namespace zelvor::test
