/*
 * Runs the PIN request against a loopback server with scripted replies and checks the query sent,
 * the result handed back and what ends up in the settings. Replies are queued before the request
 * that is to receive them, and the tests wait for the request to finish before they look at the
 * recorded requests or the shared FakeSettings. The settings start with an old number and PIN, so
 * a request that stored nothing can be told from one that stored its reply.
 */
#include "core/RegistrationService.h"
#include "tests/core/FakeSettings.h"
#include "tests/core/TestConfig.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

namespace zelvor::test {
namespace {

using namespace core;

constexpr const char* EnteredNumber = "+47 912 34/567";
constexpr const char* EscapedNumber = "%2B47%20912%2034%2F567";
constexpr const char* OldNumber = "4790000000";
// Differs from each PIN in the replies below, so a stored PIN, even 0, cannot be mistaken for the
// old one.
constexpr int OldPin = 777;

class RegistrationServiceTest : public ::testing::Test {
protected:
  LoopbackServer server;
  std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
  RegistrationService service{settings, ConfigFor(server)};

  // Fills the fields directly instead of calling the setters, so Writes stays 0 until the service
  // itself stores something.
  void SetUp() override {
    settings->StoredNumber = OldNumber;
    settings->StoredPin = OldPin;
  }

  PinResult Request() {
    return service.RequestPinAsync(EnteredNumber, "zelvor", "17.2", "2.1.0").get();
  }
};

TEST_F(RegistrationServiceTest, EscapesOnlyTheNumberAndSendsTheHeader) {
  server.Enqueue(ScriptedReply(200, R"({"Success":true,"Pin":1})"));
  Request();
  // The request is recorded even though it is answered with 500, so its query can still be
  // compared. In the tag only "&" is escaped: "tag&x=1" arrives as "tag%26x=1".
  server.Enqueue(ScriptedReply(500));
  service.RequestPinAsync("4791234567", "tag&x=1", "17 beta", "2.1#3").get();
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Target,
            std::string("/pin?number=") + EscapedNumber + "&tag=zelvor&os=17.2&app=2.1.0");
  // Values sent as they are still cannot break the query.
  EXPECT_EQ(requests[1].Target, "/pin?number=4791234567&tag=tag%26x=1&os=17%20beta&app=2.1%233");
  for (const auto& request : requests) {
    EXPECT_EQ(request.Header(TestHeaderName), TestHeaderValue);
  }
}

TEST_F(RegistrationServiceTest, StoresThePinAndTheNumberAsEnteredOnlyForAReadReply) {
  struct Case {
    ScriptedReply reply;
    PinResult expected;
    bool stored;
  };
  // A readable record is stored even when Success is false, so {false, 12} overwrites the old PIN
  // with 12. An error property refuses the reply in any letter case and even with an empty text,
  // while a null one does not. 4294967297 is 2^32 + 1 and would become 1 if it were cut to 32
  // bits; it has to count as unreadable instead.
  const Case cases[] = {
      {ScriptedReply(200, R"({"Success":true,"Pin":4711})"), {true, 4711}, true},
      {ScriptedReply(200, R"({"success":true,"pin":4711,"error":null})"), {true, 4711}, true},
      {ScriptedReply(200, R"({"Success":false})"), {false, 0}, true},
      {ScriptedReply(200, R"({"Success":false,"Pin":12})"), {false, 12}, true},
      {ScriptedReply(200, "{}"), {false, 0}, true},
      // Nothing stored: no reply, a refusal, no record, or a reply that cannot be read.
      {ScriptedReply(500, R"({"Success":true,"Pin":4711})"), {}, false},
      {ScriptedReply(404), {}, false},
      {ScriptedReply(200, R"({"Error":"number blocked","Success":true,"Pin":1})"), {}, false},
      {ScriptedReply(200, R"({"ERROR":""})"), {}, false},
      {ScriptedReply(200, ""), {}, false},
      {ScriptedReply(200, "  null "), {}, false},
      {ScriptedReply(200, "<html><body>Service unavailable</body></html>"), {}, false},
      {ScriptedReply(200, "<html><body>Error 42</body></html>"), {}, false},
      {ScriptedReply(200, R"({"Success":"yes","Pin":1})"), {}, false},
      {ScriptedReply(200, R"({"Success":true,"Pin":4294967297})"), {}, false},
      {ScriptedReply(200, R"([{"Success":true}])"), {}, false},
      {ScriptedReply(200, "cut short").Dropped(), {}, false},
      {ScriptedReply(200, DeeplyNested("Error")), {}, false},
      {ScriptedReply(200, DeeplyNested("Pin")), {}, false},
  };
  for (const Case& c : cases) {
    // The framework calls SetUp once per test, not per case. Without this call the values stored
    // by one case would still be there when a later case expects the old ones.
    SetUp();
    server.Enqueue(c.reply);
    EXPECT_EQ(Request(), c.expected) << c.reply.Status << " " << c.reply.Body;
    if (c.stored) {
      EXPECT_EQ(settings->StoredPin, c.expected.Pin) << c.reply.Body;
      EXPECT_EQ(settings->StoredNumber, EnteredNumber) << c.reply.Body;
    } else {
      EXPECT_EQ(settings->StoredPin, OldPin) << c.reply.Body;
      EXPECT_EQ(settings->StoredNumber, OldNumber) << c.reply.Body;
    }
  }
}

TEST_F(RegistrationServiceTest, NoConnectionOrTimeOutLeavesTheSettingsAlone) {
  CoreConfig quick = *ConfigFor(server);
  quick.DefaultTimeout = std::chrono::milliseconds(200);
  RegistrationService slow(settings, std::make_shared<const CoreConfig>(quick));
  server.Enqueue(ScriptedReply(200, R"({"Success":true,"Pin":1})").DelayedBy(PastTimeout));
  EXPECT_EQ(slow.RequestPinAsync(EnteredNumber, "t", "o", "a").get(), PinResult());

  // Both services share one settings object, so the single Writes check at the end covers the
  // time-out and the refused connection.
  quick.PinRequestAddress = server.RefusedUrl("/pin?number=");
  RegistrationService refused(settings, std::make_shared<const CoreConfig>(quick));
  EXPECT_EQ(refused.RequestPinAsync(EnteredNumber, "t", "o", "a").get(), PinResult());
  EXPECT_EQ(settings->Writes, 0);
}

TEST_F(RegistrationServiceTest, TheCompletionSeesTheStoredSettings) {
  server.Enqueue(ScriptedReply(200, R"({"Success":true,"Pin":99})"));
  std::promise<std::pair<PinResult, int>> seen;
  // The lambda uses seen and settings by reference, so the test must wait on seen before it
  // returns. Reading StoredPin inside the callback is the point: it must already be 99, not 777.
  service.RequestPinAsync(EnteredNumber, "t", "o", "a", [&](std::future<PinResult> reply) {
    seen.set_value({reply.get(), settings->StoredPin});
  });
  const auto [reply, storedPin] = seen.get_future().get();
  EXPECT_EQ(reply, (PinResult{true, 99}));
  EXPECT_EQ(storedPin, 99);
}

} // namespace
} // namespace zelvor::test
