/*
 * Sends a web request to a local server from the launched app and checks where its completion runs
 * and what the journal records.
 */
#include "core/WebHelper.h"
#include "platform/base/MainQueue.h"
#include "tests/support/AppFixture.h"
#include "tests/support/LoopbackServer.h"

namespace zelvor::test {
namespace {

class ApplicationTest : public AppFixture {};

// A web reply counts as work in flight: idle means it arrived and its completion ran on main.
TEST_F(ApplicationTest, IdleWaitsForWebRepliesWhichContinueOnMainAndAreJournaled) {
  Launch();
  LoopbackServer server;
  // The delay keeps the reply outstanding when the wait for idle begins.
  server.Enqueue(ScriptedReply(200, "fine").DelayedBy(std::chrono::milliseconds(50)));
  std::optional<std::string> body;
  bool onMain = false;
  // The completion writes to locals by reference, so the test has to wait for it before returning.
  core::WebHelper().GetContentAsync(server.Url("/status?pin=1234"),
                                    [&](std::future<std::optional<std::string>> reply) {
                                      body = reply.get();
                                      onMain = platform::MainQueue::IsMainThread();
                                    });
  phone->RunUntilIdle();
  EXPECT_EQ(body, std::optional<std::string>("fine"));
  EXPECT_TRUE(onMain);
  const auto http = phone->Journal().Texts("http");
  ASSERT_EQ(http.size(), 1u);
  // The request carried ?pin=1234, but the journal line holds only the path and the status.
  EXPECT_EQ(http[0], "GET " + server.Url("/status") + " 200");
}

} // namespace
} // namespace zelvor::test
