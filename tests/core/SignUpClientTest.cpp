/*
 * Checks that a sign-up sends its six values as a form-encoded query and always hands a record
 * back to the caller. A readable record from the server comes through unchanged, while a bad
 * status, a broken connection or an unreadable body is replaced by one message with the failure
 * text the caller passed in. Each reply is queued on the loopback server before the sign-up that
 * receives it.
 */
#include "core/SignUpClient.h"
#include "tests/core/TestConfig.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

namespace zelvor::test {
namespace {

using namespace core;

// Holds "&" and "%" so that any escaping would show. This text is not sent; it must come back
// character for character.
constexpr const char* FailureText = "Sign-up failed & try again: 100%";

class SignUpClientTest : public ::testing::Test {
protected:
  LoopbackServer server;
  SignUpClient client{ConfigFor(server)};

  SignUpReply SignUp() {
    return client.SignUpAsync(FailureText, "a@b.no", "17", "phone", "2.1", "news", "x").get();
  }

  // Success keeps its default, and the single message has only its first text set.
  static SignUpReply FailureReply() {
    SignUpReply reply;
    reply.Messages = std::vector<ReplyMessage>{ReplyMessage{FailureText, {}, {}}};
    return reply;
  }
};

// Form encoding differs from percent-encoding: a space becomes "+", so a real plus must become
// %2B. "~" is escaped while "*", "-", "_" and "." stay, and "Å" is sent as its two UTF-8 bytes,
// %C3%85.
TEST_F(SignUpClientTest, FormEscapesAllSixValuesInOrder) {
  client.SignUpAsync(FailureText, "Åse Berg+1@x.no", "17.2", "a*b-c_d.e~f", "2.1 (4)", "&=?/", "")
      .get();
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Target, "/signup?v1=%C3%85se+Berg%2B1%40x.no&tag=17.2"
                                "&v3=a*b-c_d.e%7Ef&v4=2.1+%284%29&v5=%26%3D%3F%2F&v6=");
  EXPECT_EQ(requests[0].Header(TestHeaderName), TestHeaderValue);
}

TEST_F(SignUpClientTest, AnyReplyThatIsNotARecordBecomesTheCallersFailureText) {
  // Success true in the body does not help when the status is 500 or when one message has the
  // wrong type: the whole record is then dropped.
  const ScriptedReply failures[] = {
      ScriptedReply(500, R"({"Success":true})"),
      ScriptedReply(404),
      ScriptedReply(200, ""),
      ScriptedReply(200, "null"),
      ScriptedReply(200, "<html>Thanks!</html>"),
      ScriptedReply(200, R"({"Success":true,"Messages":"all fine"})"),
      ScriptedReply(200, R"({"Success":true,"Messages":[{"Text":5}]})"),
      ScriptedReply(200, "cut").Dropped(),
      ScriptedReply(200, DeeplyNested("Messages")),
      ScriptedReply(200, DeeplyNested("Error")),
  };
  for (const ScriptedReply& reply : failures) {
    server.Enqueue(reply);
    EXPECT_EQ(SignUp(), FailureReply()) << reply.Status << " " << reply.Body;
  }
  // The configuration is shared as const, so the lambda changes a copy and is called on the spot
  // to supply it.
  SignUpClient unreachable(std::make_shared<const CoreConfig>([&] {
    CoreConfig config = *ConfigFor(server);
    config.SignUpAddress = server.RefusedUrl("/signup?v1=");
    return config;
  }()));
  EXPECT_EQ(unreachable.SignUpAsync(FailureText, "", "", "", "", "", "").get(), FailureReply());
}

TEST_F(SignUpClientTest, TheServicesRecordComesBackAsItWasSent) {
  server.Enqueue(ScriptedReply(200, R"({"Success":true,"Messages":[]})"));
  SignUpReply reply = SignUp();
  EXPECT_TRUE(reply.Success);
  // An optional equals a plain vector only when it holds one, so this also proves that an empty
  // list counts as present.
  EXPECT_EQ(reply.Messages, std::vector<ReplyMessage>());

  server.Enqueue(ScriptedReply(
      200, R"({"success":false,"messages":[{"Text":"Address taken","Text2":"E12","Text3":"x"},
                                            {"text":"Try later","text2":null}]})"));
  reply = SignUp();
  EXPECT_FALSE(reply.Success);
  ASSERT_TRUE(reply.Messages.has_value());
  EXPECT_EQ(*reply.Messages,
            (std::vector<ReplyMessage>{{"Address taken", "E12", "x"}, {"Try later", {}, {}}}));

  server.Enqueue(ScriptedReply(200, R"({"Success":false})"));
  reply = SignUp();
  EXPECT_FALSE(reply.Success);
  EXPECT_FALSE(reply.Messages.has_value()) << "a missing list stays missing";
}

} // namespace
} // namespace zelvor::test
