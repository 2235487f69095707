#pragma once

#include "core/Async.h"
#include "core/CoreConfig.h"
#include "core/Environment.h"
#include "core/JsonFields.h"
#include "core/WebError.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace zelvor::core {

// The core's HTTP client. Every request carries the configured client header, runs under a
// finite time-out (the configuration's default unless the creator sets one), verifies TLS, and
// uses an HTTP handle of its own that is released on every path. GET follows a redirect only to
// the same host and never from https to http; any other redirect fails the request. POST does
// not follow. A GET reply body longer than the configuration's MaxReplyBytes fails the request;
// a POST reply body is dropped as it arrives. Only http and https are spoken.
//
// A helper is a small value: each asynchronous operation works on a copy of it, so the helper
// may be destroyed while its request runs. Asynchronous operations follow core/Async.h.
class WebHelper {
public:
  static constexpr std::string_view JsonMediaType = "application/json";

  struct Response {
    long Status = 0;
    std::string Body;
  };

  // Every exchange of every helper goes to the environment's Exchanges hook.
  using Exchange = HttpExchange;

  explicit WebHelper(std::shared_ptr<const CoreConfig> config = CoreConfig::Current());

  void SetTimeout(std::chrono::milliseconds timeout);
  std::chrono::milliseconds Timeout() const { return timeout_; }

  static bool IsSuccessStatus(long status) { return status >= 200 && status <= 299; }
  // Whether a GET of from may follow a redirect to to: the same scheme, host and port.
  static bool MayRedirect(const std::string& from, const std::string& to);

  // The body of a success reply, or none for any other status, a transport error, a time-out
  // or a URL that cannot be used. Never raises.
  std::optional<std::string> GetContent(const std::string& url) const;
  std::future<std::optional<std::string>>
  GetContentAsync(std::string url, Completion<std::optional<std::string>> completion = {}) const;

  // GET, the body read as JSON of T, handed to selector(error, value): on success the error is
  // none and the value is the record (none for an empty body or the JSON null); on any failure
  // (a transport error, a status that is not a success, a body that is not T, the selector
  // raising) the selector is called again with the error's message and no value. The future
  // raises only when that second call raises.
  template <
      class T, class Selector,
      class Result = std::invoke_result_t<Selector&, std::optional<std::string>, std::optional<T>>>
  std::future<Result> GetAsync(std::string url, Selector selector,
                               Completion<Result> completion = {}) const {
    return Async::Run<Result>(
        std::function<Result()>([self = *this, url = std::move(url),
                                 selector = std::move(selector)]() mutable -> Result {
          std::string message;
          try {
            const Response response = self.Send(url, nullptr);
            if (!IsSuccessStatus(response.Status)) {
              throw WebError(StatusMessage(response.Status), response.Status);
            }
            return selector(std::nullopt, JsonFields::Parse<T>(response.Body));
          } catch (const std::exception& error) {
            message = error.what();
          } catch (...) {
            message = UnknownErrorMessage;
          }
          return selector(std::move(message), std::nullopt);
        }),
        std::move(completion));
  }

  // POST of data as JSON (UTF-8, content type exactly JsonMediaType). True for a success
  // status; on 412 the same body is sent once more and that reply decides; false for any other
  // status. A transport error or a time-out raises WebError.
  bool PostJson(const std::string& url, const nlohmann::json& data) const;
  std::future<bool> PostJsonAsync(std::string url, nlohmann::json data,
                                  Completion<bool> completion = {}) const;

private:
  static constexpr const char* UnknownErrorMessage = "unknown error";
  static std::string StatusMessage(long status);

  // One exchange; a null body means GET. Raises WebError when no reply arrives.
  Response Send(const std::string& url, const std::string* jsonBody) const;

  std::string headerLine_;
  std::chrono::milliseconds timeout_;
  std::int64_t maxReplyBytes_ = 0;
};

} // namespace zelvor::core
