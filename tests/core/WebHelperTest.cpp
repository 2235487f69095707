#include "core/WebHelper.h"
#include "core/PinResult.h"
#include "tests/core/TestConfig.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <deque>

namespace zelvor::test {
namespace {

using namespace core;

class WebHelperTest : public ::testing::Test {
protected:
  LoopbackServer server;
  std::shared_ptr<const CoreConfig> config = ConfigFor(server);
  WebHelper helper{config};

  void ExpectHeaderOnEveryRequest() {
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    for (const auto& request : requests) {
      EXPECT_EQ(request.Header(TestHeaderName), TestHeaderValue) << request.Target;
    }
  }
};

TEST_F(WebHelperTest, GetContentYieldsTheBodyOfSuccessRepliesOnly) {
  struct Case {
    int status;
    std::string body;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {200, "hello", "hello"},
      {200, "", ""},
      {204, "", ""},
      {299, "edge", "edge"},
      {404, "gone", std::nullopt},
      {500, "oops", std::nullopt},
      {199, "", std::nullopt},
      {300, "", std::nullopt},
  };
  for (const Case& c : cases) {
    server.Enqueue(ScriptedReply(c.status, c.body));
    EXPECT_EQ(helper.GetContentAsync(server.Url("/x")).get(), c.expected) << c.status;
  }
  ExpectHeaderOnEveryRequest();
}

TEST_F(WebHelperTest, GetContentSendsTheTargetAsGivenAndFollowsRedirects) {
  server.Enqueue(ScriptedReply(302).WithHeader("Location", "/new?x=%C3%B8"));
  server.Enqueue(ScriptedReply(200, "arrived"));
  EXPECT_EQ(helper.GetContent(server.Url("/old?b=%20c&d=e+f")), "arrived");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Method, "GET");
  EXPECT_EQ(requests[0].Target, "/old?b=%20c&d=e+f");
  EXPECT_EQ(requests[1].Target, "/new?x=%C3%B8");
  ExpectHeaderOnEveryRequest();

  // A redirect status without a place to go is just a failure.
  server.Enqueue(ScriptedReply(302));
  EXPECT_EQ(helper.GetContent(server.Url("/nowhere")), std::nullopt);
}

TEST_F(WebHelperTest, RedirectsStayOnTheSameSchemeHostAndPort) {
  // Another name for the same machine is another host: the header and the query stay home.
  server.Enqueue(ScriptedReply(302).WithHeader(
      "Location", "http://localhost:" + std::to_string(server.Port()) + "/elsewhere"));
  EXPECT_EQ(helper.GetContent(server.Url("/pin?number=4791234567")), std::nullopt);
  EXPECT_EQ(server.Requests().size(), 1u);

  // Another port of the same host is another server: it never sees the header or the number,
  // and what it answers is never taken.
  LoopbackServer other;
  other.SetDefaultReply(ScriptedReply(200, R"({"Success":true,"Pin":1})"));
  server.Enqueue(ScriptedReply(302).WithHeader("Location", other.Url("/pin?number=4791234567")));
  EXPECT_EQ(helper.GetContent(server.Url("/pin?number=4791234567")), std::nullopt);
  EXPECT_TRUE(other.Requests().empty());

  // One time-out covers the whole chain, not each step of it.
  helper.SetTimeout(std::chrono::milliseconds(1000));
  server.Enqueue(ScriptedReply(302)
                     .WithHeader("Location", "/second")
                     .DelayedBy(std::chrono::milliseconds(700)));
  server.Enqueue(ScriptedReply(200, "late").DelayedBy(std::chrono::milliseconds(700)));
  EXPECT_EQ(helper.GetContent(server.Url("/first")), std::nullopt);
  helper.SetTimeout(config->DefaultTimeout);

  // A chain of redirects ends.
  server.SetDefaultReply(ScriptedReply(302).WithHeader("Location", "/again"));
  EXPECT_EQ(helper.GetContent(server.Url("/loop")), std::nullopt);
  EXPECT_LE(server.Requests().size(), 15u);

  const struct {
    const char* from;
    const char* to;
    bool allowed;
  } cases[] = {
      {"http://a.example/x", "http://a.example/y?q=1", true},
      {"http://A.Example/x", "http://a.example:80/y", true},
      {"https://a.example:8443/x", "https://a.example:8443/y", true},
      {"http://a.example/x", "https://a.example/y", false},
      {"http://a.example/x", "http://a.example:8080/y", false},
      {"http://127.0.0.1:8080/x", "http://127.0.0.1:8081/x", false},
      {"https://a.example:8443/x", "https://a.example/y", false},
      {"https://a.example/x", "https://a.example/y", true},
      {"https://a.example/x", "http://a.example/y", false},
      {"http://a.example/x", "http://b.example/x", false},
      {"http://a.example/x", "http://a.example.b.example/x", false},
      {"http://a.example/x", "ftp://a.example/x", false},
      {"http://a.example/x", "not a url", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WebHelper::MayRedirect(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
  }
}

TEST_F(WebHelperTest, AReplyBodyOverTheLimitFailsTheGetButNotThePost) {
  const std::int64_t limit = config->MaxReplyBytes;
  EXPECT_EQ(CoreConfig().MaxReplyBytes, 1 << 20);
  const std::string atLimit(static_cast<std::size_t>(limit), 'x');
  const std::string overLimit(static_cast<std::size_t>(limit) + 1, 'x');
  server.Enqueue(ScriptedReply(200, atLimit));
  EXPECT_EQ(helper.GetContent(server.Url("/big")), atLimit);
  for (const ScriptedReply& reply :
       {ScriptedReply(200, overLimit), ScriptedReply(200, overLimit).Chunked(),
        ScriptedReply(200, std::string(4 * overLimit.size(), '[')).Chunked()}) {
    server.Enqueue(reply);
    EXPECT_EQ(helper.GetContent(server.Url("/huge")), std::nullopt) << reply.Chunk;
    server.Enqueue(reply);
    const auto keep = [](std::optional<std::string> error, std::optional<PinResult>) {
      return error.has_value();
    };
    EXPECT_TRUE(helper.GetAsync<PinResult>(server.Url("/huge"), keep).get()) << reply.Chunk;
  }
  // A POST's reply is never read: its status alone decides.
  server.Enqueue(ScriptedReply(200, overLimit + overLimit));
  EXPECT_TRUE(helper.PostJson(server.Url("/post"), nlohmann::json{{"a", 1}}));
  server.Enqueue(ScriptedReply(412, overLimit).Chunked());
  server.Enqueue(ScriptedReply(200, overLimit).Chunked());
  EXPECT_TRUE(helper.PostJson(server.Url("/post"), nlohmann::json{{"a", 1}}));
}

TEST_F(WebHelperTest, GetContentYieldsNoneForEveryTransportFailure) {
  helper.SetTimeout(std::chrono::milliseconds(1000));
  server.Enqueue(ScriptedReply(200, "late").DelayedBy(PastTimeout));
  EXPECT_EQ(helper.GetContent(server.Url("/slow")), std::nullopt);
  server.Enqueue(ScriptedReply(200, "cut short").Dropped());
  EXPECT_EQ(helper.GetContent(server.Url("/drop")), std::nullopt);
  EXPECT_EQ(helper.GetContent(server.RefusedUrl("/refused")), std::nullopt);
  for (const char* unusable :
       {"", "http://[::1", "not a url", "file:///etc/hostname", "ftp://127.0.0.1/x"}) {
    EXPECT_EQ(helper.GetContent(unusable), std::nullopt) << unusable;
  }
  // Only the delayed and the dropped request reached the server.
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(WebHelperTest, ADefaultTimeoutComesFromTheConfiguration) {
  EXPECT_EQ(helper.Timeout(), config->DefaultTimeout);
  EXPECT_EQ(WebHelper().Timeout(), std::chrono::milliseconds(100'000));
  helper.SetTimeout(std::chrono::milliseconds(0));
  EXPECT_GT(helper.Timeout().count(), 0) << "zero would mean no time-out";
}

using PinSelectorResult = std::pair<std::optional<std::string>, std::optional<PinResult>>;
PinSelectorResult Keep(std::optional<std::string> error, std::optional<PinResult> value) {
  return {std::move(error), std::move(value)};
}

TEST_F(WebHelperTest, TypedGetHandsTheRecordOrTheErrorToTheSelector) {
  server.Enqueue(ScriptedReply(200, R"({"success":true,"PIN":4711})"));
  auto [error, value] = helper.GetAsync<PinResult>(server.Url("/ok"), Keep).get();
  EXPECT_EQ(error, std::nullopt);
  EXPECT_EQ(value, (PinResult{true, 4711}));

  server.Enqueue(ScriptedReply(200, "null"));
  std::tie(error, value) = helper.GetAsync<PinResult>(server.Url("/null"), Keep).get();
  EXPECT_EQ(error, std::nullopt);
  EXPECT_EQ(value, std::nullopt);

  const ScriptedReply failures[] = {
      ScriptedReply(404, R"({"Success":true})"),   ScriptedReply(500),
      ScriptedReply(200, "<html>not json</html>"), ScriptedReply(200, R"({"Success":"yes"})"),
      ScriptedReply(200, R"({"Pin":4294967296})"), ScriptedReply(200, "[1,2]"),
  };
  for (const ScriptedReply& reply : failures) {
    server.Enqueue(reply);
    std::tie(error, value) = helper.GetAsync<PinResult>(server.Url("/bad"), Keep).get();
    EXPECT_TRUE(error.has_value() && !error->empty()) << reply.Body;
    EXPECT_EQ(value, std::nullopt) << reply.Body;
    EXPECT_EQ(error->find("127.0.0.1"), std::string::npos) << "no URL in messages";
  }
  helper.SetTimeout(std::chrono::milliseconds(200));
  std::tie(error, value) = helper.GetAsync<PinResult>(server.RefusedUrl("/"), Keep).get();
  EXPECT_TRUE(error.has_value());
  ExpectHeaderOnEveryRequest();
}

TEST_F(WebHelperTest, TypedGetReadsNumbersWithinThirtyTwoBits) {
  const auto keep = [](std::optional<std::string> error, std::optional<std::int32_t> value) {
    return error ? -1 : value.value_or(0);
  };
  server.Enqueue(ScriptedReply(200, "2147483647"));
  EXPECT_EQ(helper.GetAsync<std::int32_t>(server.Url("/n"), keep).get(), 2147483647);
  server.Enqueue(ScriptedReply(200, "2147483648"));
  EXPECT_EQ(helper.GetAsync<std::int32_t>(server.Url("/n"), keep).get(), -1);
  server.Enqueue(ScriptedReply(200, "1.5"));
  EXPECT_EQ(helper.GetAsync<std::int32_t>(server.Url("/n"), keep).get(), -1);
}

TEST_F(WebHelperTest, ASelectorThatRaisesIsCalledAgainWithItsError) {
  server.Enqueue(ScriptedReply(200, R"({"Success":true,"Pin":1})"));
  std::vector<std::optional<std::string>> errors;
  auto raisesOnce = [&errors](std::optional<std::string> error, std::optional<PinResult>) {
    errors.push_back(error);
    if (!error) {
      throw std::runtime_error("selector failed");
    }
    return 7;
  };
  EXPECT_EQ(helper.GetAsync<PinResult>(server.Url("/"), raisesOnce).get(), 7);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "selector failed");

  server.Enqueue(ScriptedReply(500));
  auto alwaysRaises = [](std::optional<std::string>, std::optional<PinResult>) -> int {
    throw std::logic_error("always");
  };
  EXPECT_THROW(helper.GetAsync<PinResult>(server.Url("/"), alwaysRaises).get(), std::logic_error);
}

TEST_F(WebHelperTest, PostJsonRepeatsOnceOn412) {
  struct Case {
    std::vector<int> statuses;
    bool expected;
    std::size_t posts;
  };
  const Case cases[] = {
      {{200}, true, 1},       {{204}, true, 1},  {{412, 200}, true, 2}, {{412, 412}, false, 2},
      {{412, 500}, false, 2}, {{400}, false, 1}, {{302}, false, 1},
  };
  const nlohmann::json data = {{"Name", "Åse Ødegård"}, {"Count", 3}};
  for (const Case& c : cases) {
    LoopbackServer fresh;
    WebHelper poster(ConfigFor(fresh));
    for (int status : c.statuses) {
      fresh.Enqueue(ScriptedReply(status));
    }
    EXPECT_EQ(poster.PostJsonAsync(fresh.Url("/post?x=1"), data).get(), c.expected);
    const auto requests = fresh.Requests();
    ASSERT_EQ(requests.size(), c.posts);
    for (const auto& request : requests) {
      EXPECT_EQ(request.Method, "POST");
      EXPECT_EQ(request.Target, "/post?x=1");
      EXPECT_EQ(request.Body, data.dump());
      EXPECT_EQ(request.Header("Content-Type"), "application/json");
      EXPECT_EQ(request.Header(TestHeaderName), TestHeaderValue);
    }
  }
}

TEST_F(WebHelperTest, PostJsonRaisesOnTransportFailure) {
  EXPECT_THROW(helper.PostJsonAsync(server.RefusedUrl("/"), nlohmann::json::object()).get(),
               WebError);
  helper.SetTimeout(std::chrono::milliseconds(1000));
  server.Enqueue(ScriptedReply(412));
  server.Enqueue(ScriptedReply(200).DelayedBy(PastTimeout));
  EXPECT_THROW(helper.PostJsonAsync(server.Url("/"), nlohmann::json::object()).get(), WebError);
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(WebHelperTest, AnObserverSeesEachExchangeWithoutItsQuery) {
  std::mutex seenMutex;
  std::vector<WebHelper::Exchange> seen;
  {
    const EnvironmentScope watching([&](Environment& changed) {
      changed.Exchanges = [&](const HttpExchange& exchange) {
        std::lock_guard lock(seenMutex);
        seen.push_back(exchange);
      };
    });
    server.Enqueue(ScriptedReply(404));
    helper.GetContent(server.Url("/pin?number=4791234567#frag"));
    server.Enqueue(ScriptedReply(412));
    helper.PostJson(server.Url("/post?pin=1234"), nlohmann::json::object());
    const std::string secretUser =
        "http://user:secret@127.0.0.1:" + std::to_string(server.Port()) + "/x?pin=1234";
    helper.GetContent(secretUser);
    helper.GetContent(server.RefusedUrl("/refused?pin=1234"));
  }
  helper.GetContent(server.Url("/unwatched"));

  const std::string base = server.Url();
  const std::vector<std::tuple<std::string, std::string, long>> expected = {
      {"GET", base + "/pin", 404},
      {"POST", base + "/post", 412},
      {"POST", base + "/post", 200},
      {"GET", base + "/x", 200},
      {"GET", server.RefusedUrl("/refused"), 0},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(std::tie(seen[i].Method, seen[i].Address, seen[i].Status), expected[i]) << i;
    EXPECT_EQ(seen[i].Address.find("secret"), std::string::npos);
  }
}

TEST_F(WebHelperTest, AHelperMayGoAwayWhileItsRequestRuns) {
  server.Enqueue(ScriptedReply(200, "still here").DelayedBy(std::chrono::milliseconds(100)));
  std::future<std::optional<std::string>> content;
  {
    WebHelper shortLived(config);
    content = shortLived.GetContentAsync(server.Url("/"));
  }
  EXPECT_EQ(content.get(), "still here");
}

TEST_F(WebHelperTest, CompletionsRunThroughTheInstalledDispatcher) {
  std::mutex queueMutex;
  std::condition_variable queued;
  std::deque<Async::Task> mainQueue;
  std::optional<EnvironmentScope> dispatching;
  dispatching.emplace([&](Environment& changed) {
    changed.Completions = [&](Async::Task task) {
      std::lock_guard lock(queueMutex);
      mainQueue.push_back(std::move(task));
      queued.notify_one();
    };
  });
  server.Enqueue(ScriptedReply(200, "first"));
  std::optional<std::string> delivered;
  const std::thread::id testThread = std::this_thread::get_id();
  std::thread::id ranOn;
  auto future = helper.GetContentAsync(server.Url("/"), [&](auto ready) {
    delivered = ready.get();
    ranOn = std::this_thread::get_id();
  });
  EXPECT_EQ(future.get(), "first");
  {
    std::unique_lock lock(queueMutex);
    queued.wait(lock, [&] { return !mainQueue.empty(); });
  }
  mainQueue.front()(); // the "main thread" runs what was posted to it
  EXPECT_EQ(delivered, "first");
  EXPECT_EQ(ranOn, testThread);
  dispatching.reset();

  // Without a dispatcher the completion runs on the worker; errors arrive through the future.
  std::promise<bool> raised;
  helper.PostJsonAsync(server.RefusedUrl("/"), nlohmann::json::object(), [&](auto ready) {
    try {
      ready.get();
      raised.set_value(false);
    } catch (const WebError&) {
      raised.set_value(true);
    }
  });
  EXPECT_TRUE(raised.get_future().get());
}

} // namespace
} // namespace zelvor::test
