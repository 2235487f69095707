#pragma once

#include "core/CoreConfig.h"
#include "tests/support/LoopbackServer.h"

#include <memory>
#include <string>

namespace zelvor::test {

inline constexpr const char* TestHeaderName = "X-Test-Client";
inline constexpr const char* TestHeaderValue = "core-tests 1.0";

// A configuration whose every service lives on the given loopback server, with time-outs short
// enough for tests yet long enough for a loaded machine to answer a local request.
inline std::shared_ptr<const core::CoreConfig> ConfigFor(const LoopbackServer& server) {
  core::CoreConfig config;
  config.ClientHeaderName = TestHeaderName;
  config.ClientHeaderValue = TestHeaderValue;
  config.PinRequestAddress = server.Url("/pin?number=");
  config.SecondQueryKey = "&tag=";
  config.PinQueryKey3 = "&os=";
  config.PinQueryKey4 = "&app=";
  config.SignUpAddress = server.Url("/signup?v1=");
  config.SignUpQueryKey3 = "&v3=";
  config.SignUpQueryKey4 = "&v4=";
  config.SignUpQueryKey5 = "&v5=";
  config.SignUpQueryKey6 = "&v6=";
  config.ServerBaseAddress1 = server.Url("/s1");
  config.ServerBaseAddress2 = server.Url("/s2");
  config.ServerBaseAddress3 = server.Url("/s3");
  config.ServicePathSuffix = "/send";
  config.PositionQueryA = server.Url("/a?n=");
  config.PositionQueryFirst = "?n=";
  config.PositionQueryCoordinates = "&pos=";
  config.PositionQueryFourth = "&svc=";
  config.PositionQueryFifth = "&acc=";
  config.PositionQuerySixth = "&txt=";
  config.PositionQueryTag = "&tag=";
  config.PositionQueryVersion = "&ver=";
  config.PositionQueryAttempt = "&try=";
  config.SingleValueQuery = server.Url("/c?v=");
  config.PositionOkReply = "OK";
  config.PositionOkReplyB = "Done";
  config.DefaultTimeout = std::chrono::milliseconds(2000);
  config.FixedServerTimeout = std::chrono::milliseconds(1000);
  config.PositionSendTimeout = std::chrono::milliseconds(1000);
  config.SingleValueTimeout = std::chrono::milliseconds(1000);
  return std::make_shared<const core::CoreConfig>(std::move(config));
}

// JSON nested depth levels deep inside a property of an object, as a hostile reply might be:
// {"name":[[[...]]]}. Deep enough to exhaust the stack of anything that recurses per level.
inline std::string DeeplyNested(const std::string& name, int depth = 100'000) {
  return "{\"" + name + "\":" + std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']') + "}";
}

// Longer than every time-out above.
inline constexpr std::chrono::milliseconds PastTimeout{3000};

} // namespace zelvor::test
