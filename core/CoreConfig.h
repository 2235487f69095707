#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace zelvor::core {

// Everything the web clients need to know about the services they talk to. The compiled-in
// defaults name reserved example hosts; a real installation supplies its own values in the data
// folder's config.json, and tests point the clients at a loopback server. None of these values
// is ever logged: they name the services and carry the client's credentials.
struct CoreConfig {
  // The header on every request.
  std::string ClientHeaderName = "X-Zelvor-Client";
  std::string ClientHeaderValue = "zelvor-phone/1";

  // PIN request: address + number + SecondQueryKey + tag + PinQueryKey3 + os + PinQueryKey4 + app.
  std::string PinRequestAddress = "https://registration.example.net/pin/request?number=";
  std::string SecondQueryKey = "&tag=";
  std::string PinQueryKey3 = "&os=";
  std::string PinQueryKey4 = "&version=";

  // Sign-up request: address + six values, the second after SecondQueryKey.
  std::string SignUpAddress = "https://signup.example.net/subscribe?contact=";
  std::string SignUpQueryKey3 = "&a=";
  std::string SignUpQueryKey4 = "&version=";
  std::string SignUpQueryKey5 = "&b=";
  std::string SignUpQueryKey6 = "&c=";
  // The fixed values every sign-up carries in the third, fifth and sixth place.
  std::string ServiceParamA = "phone";
  std::string ServiceParamB = "newsletter";
  std::string ServiceParamC = "default";

  // Position service: three alternative servers, each with the same path.
  std::string ServerBaseAddress1 = "https://position1.example.net";
  std::string ServerBaseAddress2 = "https://position2.example.net";
  std::string ServerBaseAddress3 = "https://position3.example.net";
  std::string ServicePathSuffix = "/position/send";
  std::string PositionQueryA = "https://position1.example.net/position/check?number=";
  std::string PositionQueryFirst = "?number=";
  std::string PositionQueryCoordinates = "&pos=";
  std::string PositionQueryFourth = "&service=";
  std::string PositionQueryFifth = "&accuracy=";
  std::string PositionQuerySixth = "&text=";
  std::string PositionQueryTag = "&tag=";
  std::string PositionQueryVersion = "&version=";
  std::string PositionQueryAttempt = "&attempt=";
  std::string SingleValueQuery = "https://position1.example.net/position/status?number=";
  std::string PositionOkReply = "OK";
  std::string PositionOkReplyB = "OK";

  // Time-outs: the default for clients that set none, and those of the position requests.
  std::chrono::milliseconds DefaultTimeout{100'000};
  std::chrono::milliseconds FixedServerTimeout{10'000};
  std::chrono::milliseconds PositionSendTimeout{5'000};
  std::chrono::milliseconds SingleValueTimeout{3'000};

  // The largest reply body a GET accepts; a longer one ends the request as a failure.
  std::int64_t MaxReplyBytes = 1 << 20;

  // This configuration with the properties of a JSON object laid over it, by member name. A
  // property of the wrong type, a time-out that is not positive, a header text with a line
  // break, or an unknown name is reported by name (never by value) and leaves the default.
  CoreConfig WithOverrides(const nlohmann::json& overrides) const;

  // The defaults with the file's overrides. A missing file gives the defaults silently; an
  // unreadable or damaged one gives them with one line to the log.
  static CoreConfig LoadFile(const std::string& path);

  // The configuration that clients created without one use: the environment's, else the
  // defaults. Safe from any thread; a client keeps the one it was created with.
  static std::shared_ptr<const CoreConfig> Current();
};

} // namespace zelvor::core
