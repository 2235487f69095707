// The sign-up that the information screen and the member prompt share, against a loopback server.
#include "screens/info/SignUpRequest.h"
#include "core/SignUpClient.h"
#include "foundation/AlertHelper.h"
#include "foundation/HudHelper.h"
#include "foundation/TextKeys.h"
#include "platform/ui/ProgressHud.h"
#include "tests/info/InfoFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvor::test {
namespace {

// Each test queues its reply on the loopback server first, then sends, then lets the main thread
// run. What is checked before RunUntilIdle is therefore what the request does at once, and what is
// checked after it is what the reply brought about.
class SignUpRequestTest : public InfoFixture {
protected:
  void SetUp() override {
    InfoFixture::SetUp();
    LaunchWith(true, true);
    // Made after the launch, which reads the loopback addresses.
    client = std::make_shared<core::SignUpClient>();
  }

  // Sends over the map screen's view; whether it went, and where done's answer goes.
  bool Send(SignUpRequest& request, std::optional<bool>& answer) {
    // The callback keeps a reference to the caller's optional, so that optional has to stay alive
    // until the reply has been handled. It starts empty, which lets a test tell "done was never
    // called" from "done was called with false".
    return request.Send(*client, Screen()->View(), "kari@example.net",
                        [&answer](bool ok) { answer = ok; });
  }

  // How often the waiting overlay was hidden.
  long Hides() {
    // The journal is not cleared between sends, so this counts up over a whole test. Callers
    // compare it with a running total of their own.
    const auto texts = phone->Journal().Texts("overlay");
    const auto hide = "hide | " + platform::LocalizedString(TextKeys::WaitingTextKey);
    return std::count(texts.begin(), texts.end(), hide);
  }

  std::shared_ptr<core::SignUpClient> client;
};

TEST_F(SignUpRequestTest, RefusalsShowTheMessagesInOneAlertAndSuccessShowsNone) {
  const auto failed = platform::LocalizedString(TextKeys::SignUpFailedTextKey);
  struct Case {
    const char* name;
    ScriptedReply reply;
    // The alert's message; none for an accepted sign-up.
    std::optional<std::string> message;
  };
  // The texts of a refusal are joined with nothing between them, so "Address " and "unknown" give
  // "Address unknown". A refusal without messages still brings an alert, with an empty message. A
  // reply that can't be read, an error status and a dropped connection share the general failure
  // text.
  const Case cases[] = {
      {"accepted", ScriptedReply(200, R"({"Success":true,"Messages":[]})"), std::nullopt},
      {"refused with two messages",
       ScriptedReply(200,
                     R"({"Success":false,"Messages":[{"Text":"Address "},{"Text":"unknown"}]})"),
       "Address unknown"},
      {"refused without messages", ScriptedReply(200, R"({"Success":false})"), ""},
      {"unreadable reply", ScriptedReply(200, "<html>busy</html>"), failed},
      {"server error", ScriptedReply(503), failed},
      {"other server error", ScriptedReply(500), failed},
      {"no reply at all", ScriptedReply().Dropped(), failed},
  };
  // One request serves all the cases, so each case also shows that the one before it left the
  // request ready to send again.
  SignUpRequest request;
  long hides = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.Enqueue(c.reply);
    std::optional<bool> answer;
    ASSERT_TRUE(Send(request, answer));
    // Checked before the main thread runs, so the overlay must already be up when Send returns.
    EXPECT_EQ(phone->VisibleOverlays().size(), 1u);
    phone->RunUntilIdle();
    // An empty optional equals neither true nor false, so this also fails if done was never
    // called. For the 503 reply a message is expected, so the answer must be false.
    EXPECT_EQ(answer, !c.message.has_value());
    // The overlay is hidden once, before any alert.
    EXPECT_TRUE(phone->VisibleOverlays().empty());
    // After the third case the count must be exactly 3; an overlay hidden twice for one reply
    // would make it 4.
    EXPECT_EQ(Hides(), ++hides);
    EXPECT_FALSE(request.IsSending());
    const auto alerts = phone->VisibleAlerts();
    if (!c.message) {
      EXPECT_TRUE(alerts.empty());
      continue;
    }
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->Title(), platform::LocalizedString(AlertHelper::MessageAlertTitleKey));
    EXPECT_EQ(alerts[0]->Message(), *c.message);
    // The alert is dismissed so that the next case finds only its own.
    phone->TapAlertButton(0);
  }
  // One server request for each case, so a failed sign-up is not tried again by itself.
  EXPECT_EQ(server.Requests().size(), std::size(cases));
}

TEST_F(SignUpRequestTest, OneSignUpAtATimeAndEveryOverlayGoesWithItsReply) {
  SignUpRequest request;
  server.Enqueue(ScriptedReply(200, R"({"Success":false,"Messages":[{"Text":"No"}]})"));
  std::optional<bool> first;
  std::optional<bool> second;
  // The second send comes before the first reply has reached the main thread.
  EXPECT_TRUE(Send(request, first));
  // A send that is turned away returns false and lets go of its callback: second is still empty
  // after the queue has run, and the server has seen one request.
  EXPECT_FALSE(Send(request, second));
  EXPECT_TRUE(request.IsSending());
  EXPECT_EQ(phone->VisibleOverlays().size(), 1u);
  phone->RunUntilIdle();
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(first, false);
  EXPECT_EQ(second, std::nullopt);
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  ASSERT_EQ(phone->VisibleAlerts().size(), 1u);
  phone->TapAlertButton(0);

  // Once the reply is in, it sends again.
  server.Enqueue(ScriptedReply(200, R"({"Success":true})"));
  // The optional is still empty from the refused send, so the answer found in it below can come
  // only from this one.
  EXPECT_TRUE(Send(request, second));
  phone->RunUntilIdle();
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(second, true);
  EXPECT_TRUE(phone->VisibleOverlays().empty());
}

TEST_F(SignUpRequestTest, ARequestThatGoesBeforeItsReplyTakesItsOverlayAlongAndStillAnswers) {
  for (const bool success : {false, true}) {
    SCOPED_TRACE(success ? "accepted" : "refused");
    server.Enqueue(success ? ScriptedReply(200, R"({"Success":true})")
                           : ScriptedReply(200, R"({"Success":false,"Messages":[{"Text":"No"}]})"));
    std::optional<bool> answer;
    auto request = std::make_unique<SignUpRequest>();
    ASSERT_TRUE(Send(*request, answer));
    // The request is destroyed while its reply is still outstanding. Its overlay must go in the
    // destructor, since the main thread has not run again when the next line looks.
    request.reset();
    EXPECT_TRUE(phone->VisibleOverlays().empty());
    phone->RunUntilIdle();
    EXPECT_EQ(answer, success);
    // In the refused round the reply carries the message "No", yet no alert appears once the
    // request has gone; only done hears the outcome.
    EXPECT_TRUE(phone->VisibleAlerts().empty());
    EXPECT_TRUE(phone->VisibleOverlays().empty());
  }
}

// Any request goes the same way: one at a time, its overlay hidden before done hears the
// outcome, and done heard also when the sender has gone.
TEST_F(SignUpRequestTest, AnyRequestGoesOneAtATimeUnderItsOverlay) {
  const auto waiting = platform::LocalizedString(TextKeys::WaitingTextKey);
  auto request = std::make_unique<SignUpRequest>();
  // The start step stores its callback here, so the test decides when the request finishes and
  // with which outcome.
  std::function<void(bool)> finish;
  std::vector<std::string> seen;
  const auto show = [&] {
    seen.push_back("show");
    return HudHelper::ShowOnView(Screen()->View(), waiting, 0);
  };
  const auto start = [&](std::function<void(bool)> finished) {
    seen.push_back("start");
    finish = std::move(finished);
  };
  const auto done = [&](bool ok) {
    // The number of hides is read at the moment done runs, which puts the order into the text:
    // "done ok after 1 hides" in the first round means that the overlay was already hidden by
    // then.
    seen.push_back(std::string("done ") + (ok ? "ok" : "failed") + " after " +
                   std::to_string(Hides()) + " hides");
  };
  long hides = Hides();
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    seen.clear();
    ASSERT_TRUE(request->SendOneAtATime(show, start, done));
    EXPECT_TRUE(request->IsSending());
    // The refused send must call neither step; the comparison below would otherwise find a second
    // "show" or "start".
    EXPECT_FALSE(request->SendOneAtATime(show, start, done)) << "one is on its way";
    finish(ok);
    phone->RunUntilIdle();
    EXPECT_FALSE(request->IsSending());
    ++hides;
    EXPECT_EQ(seen, (std::vector<std::string>{"show", "start",
                                              std::string("done ") + (ok ? "ok" : "failed") +
                                                  " after " + std::to_string(hides) + " hides"}));
  }
  seen.clear();
  ASSERT_TRUE(request->SendOneAtATime(show, start, done));
  request.reset();
  EXPECT_EQ(Hides(), hides + 1) << "the overlay goes with the sender";
  // The queue is not run after this, so done must have been called by the time finish returns.
  // That gives three entries: show, start and done.
  finish(true);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen.back().starts_with("done ok")) << seen.back();
}

} // namespace
} // namespace zelvor::test
