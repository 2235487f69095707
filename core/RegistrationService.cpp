/*
 * Requests a PIN over HTTP and records the outcome. RequestPinAsync builds the URL inside the
 * task, ReadReply turns the body into a record or none, and only a record leads to writes in the
 * settings store. The task holds its own shared pointers to the settings and the configuration, so
 * it does not depend on the service object staying alive.
 */
#include "core/RegistrationService.h"

#include "core/JsonFields.h"
#include "core/MarkerParser.h"
#include "core/UrlEscaper.h"
#include "core/WebHelper.h"

namespace zelvor::core {
namespace {

// The reply read, or none when there is no reply, the service refused, or the reply cannot be
// read: in each of those cases the stored registration must stay as it was.
std::optional<PinResult> ReadReply(const std::optional<std::string>& body) {
  try {
    // A marker value in the body means refusal, so this test precedes the JSON parse; an exception
    // from it counts as an unreadable reply.
    if (MarkerParser::MarkerValue(body)) {
      return std::nullopt;
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return JsonFields::TryParse<PinResult>(body);
}

} // namespace

RegistrationService::RegistrationService(std::shared_ptr<SettingsStore> settings,
                                         std::shared_ptr<const CoreConfig> config)
    : settings_(std::move(settings)), config_(config ? std::move(config) : CoreConfig::Current()) {}

std::future<PinResult>
RegistrationService::RequestPinAsync(std::string number, std::string second, std::string third,
                                     std::string fourth, Completion<PinResult> completion) const {
  return Async::Run<PinResult>(
      [settings = settings_, config = config_, number = std::move(number),
       second = std::move(second), third = std::move(third), fourth = std::move(fourth)] {
        const std::string url = config->PinRequestAddress + UrlEscaper::EscapeDataString(number) +
                                config->SecondQueryKey + UrlEscaper::GuardRawValue(second) +
                                config->PinQueryKey3 + UrlEscaper::GuardRawValue(third) +
                                config->PinQueryKey4 + UrlEscaper::GuardRawValue(fourth);
        const std::optional<PinResult> reply = ReadReply(WebHelper(config).GetContent(url));
        if (!reply) {
          return PinResult();
        }
        // Success is not tested here: a record with Success false still replaces the stored PIN
        // and number.
        settings->SetPin(reply->Pin);
        settings->SetMobileNumber(number);
        return *reply;
      },
      std::move(completion));
}

} // namespace zelvor::core
