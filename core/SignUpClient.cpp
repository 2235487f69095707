/*
 * Builds the sign-up URL from six values and turns the answer into a SignUpReply. The URL is
 * complete before the task starts, so the task needs only the configuration, the URL and the
 * failure text. Without a readable record it makes up a reply that carries the caller's own text,
 * so screens can show both outcomes alike.
 */
#include "core/SignUpClient.h"

#include "core/JsonFields.h"
#include "core/UrlEscaper.h"
#include "core/WebHelper.h"

#include <array>

namespace zelvor::core {

SignUpClient::SignUpClient(std::shared_ptr<const CoreConfig> config)
    : config_(config ? std::move(config) : CoreConfig::Current()) {}

std::future<SignUpReply> SignUpClient::SignUpAsync(std::string failureText, std::string value1,
                                                   std::string value2, std::string value3,
                                                   std::string value4, std::string value5,
                                                   std::string value6,
                                                   Completion<SignUpReply> completion) const {
  const CoreConfig& c = *config_;
  // The pairs only point at the configuration and the parameters, which both outlive the loop
  // below. Their order is the order in the URL, and the first key is the address itself.
  const std::array<std::pair<const std::string*, const std::string*>, 6> pieces{{
      {&c.SignUpAddress, &value1},
      {&c.SecondQueryKey, &value2},
      {&c.SignUpQueryKey3, &value3},
      {&c.SignUpQueryKey4, &value4},
      {&c.SignUpQueryKey5, &value5},
      {&c.SignUpQueryKey6, &value6},
  }};
  std::string url;
  for (const auto& [key, value] : pieces) {
    url += *key + UrlEscaper::EscapeFormValue(*value);
  }
  return Async::Run<SignUpReply>(
      [config = config_, url = std::move(url), failureText = std::move(failureText)] {
        if (std::optional<SignUpReply> reply =
                JsonFields::TryParse<SignUpReply>(WebHelper(config).GetContent(url))) {
          return *std::move(reply);
        }
        SignUpReply failed;
        failed.Messages = std::vector<ReplyMessage>{ReplyMessage{failureText, {}, {}}};
        return failed;
      },
      std::move(completion));
}

} // namespace zelvor::core
