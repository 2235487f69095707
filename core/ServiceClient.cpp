/*
 * Sends requests to the position service and turns each body into a reply record. Every request
 * builds its URL on the calling thread, then hands it to Async::Run, where Exchange fetches and
 * reads it. The position send alone uses the server chosen by Mode, and a failed send changes that
 * choice for later sends; it does not repeat the request itself. Mode lives in a shared atomic
 * state that the task also holds, so a send can still update it after the client is gone.
 */
#include "core/ServiceClient.h"

#include "core/FixedTexts.h"
#include "core/JsonFields.h"
#include "core/StringHelper.h"
#include "core/UrlEscaper.h"
#include "core/WebHelper.h"

#include <chrono>

namespace zelvor::core {
namespace {

// How the whole body is compared with the success text. IgnoringCase folds ASCII letters only.
enum class OkMatch { Exact, IgnoringCase };

// One exchange: the success text gives Success true, a JSON record is returned as it came, and
// no reply, an empty body or the JSON null give none. A body that is none of these raises.
template <class Reply>
std::optional<Reply> Exchange(const std::shared_ptr<const CoreConfig>& config,
                              std::chrono::milliseconds timeout, const std::string& url,
                              const std::string& okText, OkMatch match) {
  // The helper is local to one exchange, so the timeout set on it applies to this request only.
  WebHelper helper(config);
  helper.SetTimeout(timeout);
  const std::optional<std::string> body = helper.GetContent(url);
  if (!body) {
    return std::nullopt;
  }
  // The success text is plain text, not a JSON record, so it has to be recognised before the
  // parse. Such a reply has Success true and its two texts none.
  if (match == OkMatch::Exact ? *body == okText : StringHelper::EqualsIgnoreCase(*body, okText)) {
    Reply reply;
    reply.Success = true;
    return reply;
  }
  return JsonFields::Parse<Reply>(*body);
}

// A coordinate as the service reads it: always with a decimal point.
std::string CommaFree(const std::string& value) {
  // The two coordinates are joined by CommaText in the URL, so a comma left inside either would
  // read as the separator. The replacement comes before the guard, which then sees the final text.
  return UrlEscaper::GuardRawValue(
      StringHelper::ReplaceAll(value, texts::CommaText, texts::PointText));
}

} // namespace

ServiceClient::ServiceClient(std::shared_ptr<const CoreConfig> config)
    : config_(config ? std::move(config) : CoreConfig::Current()) {}

// The ring 1, 2, 3, 1. The default covers both 3 and values outside the range, so after a failed
// send with Mode 7 the next send uses server 1.
std::int32_t ServiceClient::ServerAfter(std::int32_t mode) {
  switch (mode) {
  case 1:
    return 2;
  case 2:
    return 3;
  default:
    return 1;
  }
}

std::string ServiceClient::BaseUrlFor(const CoreConfig& config, std::int32_t mode) {
  switch (mode) {
  case 1:
    return config.ServerBaseAddress1 + config.ServicePathSuffix;
  case 2:
    return config.ServerBaseAddress2 + config.ServicePathSuffix;
  case 3:
    return config.ServerBaseAddress3 + config.ServicePathSuffix;
  default:
    return config.ServicePathSuffix;
  }
}

std::string ServiceClient::BaseUrl() const { return BaseUrlFor(*config_, Mode()); }

// Stores without looking at the present Mode, unlike the failure path of SendPositionAsync, which
// changes it only if it is still the server that failed.
void ServiceClient::NextServer(std::int32_t current) { SetMode(ServerAfter(current)); }

std::future<ServiceReplyA>
ServiceClient::FixedServerRequestAsync(std::string value1, std::string value2, std::string value3,
                                       std::string value4, std::string value5, std::string value6,
                                       Completion<ServiceReplyA> completion) {
  // This URL starts from PositionQueryA and has no BaseUrlFor part, so Mode plays no role and a
  // failure here does not change it.
  const CoreConfig& c = *config_;
  std::string url = c.PositionQueryA + UrlEscaper::EscapeDataString(value1) +
                    c.PositionQueryCoordinates + CommaFree(value2) + std::string(texts::CommaText) +
                    CommaFree(value3) + c.PositionQueryFourth + UrlEscaper::GuardRawValue(value4) +
                    c.PositionQueryFifth + UrlEscaper::GuardRawValue(value5) +
                    c.PositionQuerySixth + UrlEscaper::EscapeDataString(value6);
  return Async::Run<ServiceReplyA>(
      [config = config_, url = std::move(url)] {
        // Only a missing, empty or null body becomes the default reply with Success false. An
        // exception from the parse is not caught here and reaches the caller through the future.
        return Exchange<ServiceReplyA>(config, config->FixedServerTimeout, url,
                                       config->PositionOkReply, OkMatch::Exact)
            .value_or(ServiceReplyA());
      },
      std::move(completion));
}

std::future<ServiceReplyA> ServiceClient::SendPositionAsync(
    std::string mobileNumber, std::string encodedLatitude, std::string encodedLongitude,
    std::string serviceName, std::string accuracyText, std::string extraText, std::string tagText,
    std::string appVersion, std::int32_t attempt, Completion<ServiceReplyA> completion) {
  const CoreConfig& c = *config_;
  // Mode is read once, when the call is made. The URL and the later switch must refer to the same
  // server, even if another request changes Mode in between.
  const std::int32_t server = Mode();
  std::string url =
      BaseUrlFor(c, server) + c.PositionQueryFirst + UrlEscaper::EscapeDataString(mobileNumber) +
      c.PositionQueryCoordinates + CommaFree(encodedLatitude) + std::string(texts::CommaText) +
      CommaFree(encodedLongitude) + c.PositionQueryFourth + UrlEscaper::GuardRawValue(serviceName) +
      c.PositionQueryFifth + UrlEscaper::GuardRawValue(accuracyText) + c.PositionQuerySixth +
      UrlEscaper::EscapeDataString(extraText) + c.PositionQueryTag +
      UrlEscaper::GuardRawValue(tagText) + c.PositionQueryVersion +
      UrlEscaper::GuardRawValue(appVersion) + c.PositionQueryAttempt + std::to_string(attempt);
  return Async::Run<ServiceReplyA>(
      [config = config_, state = state_, server, url = std::move(url)] {
        try {
          // Any record ends the send here, even one with Success false: the server did answer, so
          // Mode stays. None falls through to the switch below, as an exception does.
          if (auto reply =
                  Exchange<ServiceReplyA>(config, config->PositionSendTimeout, url,
                                          config->PositionOkReplyB, OkMatch::IgnoringCase)) {
            return *std::move(reply);
          }
        } catch (const std::exception&) {
          // An unreadable body counts as a failed server, like no reply.
        }
        // Move on from the server this request used, unless a request that failed at the same
        // time already has.
        std::int32_t expected = server;
        // Example: two sends use server 1 and Mode has since reached 3. The late failure expects
        // 1, finds 3 and changes nothing, whereas a plain store would put Mode back to 2.
        state->Mode.compare_exchange_strong(expected, ServerAfter(server));
        return ServiceReplyA();
      },
      std::move(completion));
}

std::future<ServiceReplyB>
ServiceClient::SingleValueRequestAsync(std::string value, Completion<ServiceReplyB> completion) {
  // Shares PositionOkReply and the exact match with the fixed-server request, but has its own
  // timeout and reply type.
  std::string url = config_->SingleValueQuery + UrlEscaper::EscapeDataString(value);
  return Async::Run<ServiceReplyB>(
      [config = config_, url = std::move(url)] {
        return Exchange<ServiceReplyB>(config, config->SingleValueTimeout, url,
                                       config->PositionOkReply, OkMatch::Exact)
            .value_or(ServiceReplyB());
      },
      std::move(completion));
}

} // namespace zelvor::core
