#include "core/WebHelper.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>

namespace zelvor::core {
namespace {

constexpr long MaxRedirects = 10;
constexpr const char* AllowedProtocols = "http,https";
constexpr const char* ContentTypeHeader = "Content-Type: ";
// Stops curl from waiting for a "100 Continue" before it sends a body.
constexpr const char* NoExpectHeader = "Expect:";

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where a reply body goes: kept up to a limit (GET) or dropped as it arrives (POST).
struct BodySink {
  std::string* body = nullptr;
  std::int64_t limit = 0;
};

// Returning less than was given ends the transfer as a failure; an exception must never cross
// into the transfer layer.
std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* target) noexcept {
  const std::size_t length = size * count;
  auto* sink = static_cast<BodySink*>(target);
  if (sink->body == nullptr) {
    return length;
  }
  if (static_cast<std::int64_t>(sink->body->size() + length) > sink->limit) {
    return 0;
  }
  try {
    sink->body->append(data, length);
  } catch (...) {
    return 0;
  }
  return length;
}

// Lets a transfer end early when the process shuts down.
int CheckStopping(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept {
  try {
    return WorkerPool::Shared().Stopping() ? 1 : 0;
  } catch (...) {
    return 1;
  }
}

// Scheme, host, port and path of a URL; the URL's own text is never shown.
std::string AddressOf(const std::string& url) {
  std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    return "(unusable address)";
  }
  std::string address;
  for (const CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT, CURLUPART_PATH}) {
    char* text = nullptr;
    if (curl_url_get(parsed.get(), part, &text, 0) == CURLUE_OK && text != nullptr) {
      const char* format = part == CURLUPART_SCHEME ? "{}://"
                           : part == CURLUPART_PORT ? ":{}"
                                                    : "{}";
      fmt::format_to(std::back_inserter(address), fmt::runtime(format), text);
    }
    curl_free(text);
  }
  return address;
}

// The URL's scheme, host and port (the scheme's own when none is written), in lower case, or
// none when it cannot be read.
std::optional<std::array<std::string, 3>> Origin(const std::string& url) {
  std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  std::array<std::string, 3> parts;
  const CURLUPart wanted[3] = {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT};
  for (int i = 0; i < 3; ++i) {
    char* text = nullptr;
    if (curl_url_get(parsed.get(), wanted[i], &text, CURLU_DEFAULT_PORT) != CURLUE_OK ||
        text == nullptr) {
      curl_free(text);
      return std::nullopt;
    }
    parts[i] = text;
    curl_free(text);
    std::transform(parts[i].begin(), parts[i].end(), parts[i].begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  return parts;
}

void Report(const char* method, const std::string& url, long status) {
  const auto environment = Environment::Current();
  if (environment->Exchanges) {
    try {
      environment->Exchanges({method, AddressOf(url), status});
    } catch (...) {
      // Watching a request must not change its outcome.
    }
  }
}

void Append(HeaderList& list, const std::string& line) {
  curl_slist* extended = curl_slist_append(list.get(), line.c_str());
  if (extended == nullptr) {
    throw WebError("out of memory for request headers");
  }
  list.release();
  list.reset(extended);
}

} // namespace

// Only to the same server: another port of the same host may be another program, which must
// not get the client header, nor have its answer taken as this server's.
bool WebHelper::MayRedirect(const std::string& from, const std::string& to) {
  const auto origin = Origin(from);
  const auto target = Origin(to);
  return origin && target && *origin == *target &&
         ((*target)[0] == "https" || (*target)[0] == "http");
}

WebHelper::WebHelper(std::shared_ptr<const CoreConfig> config) {
  if (!config) {
    config = CoreConfig::Current();
  }
  // curl sends a header with an empty value only when it is written "Name;".
  headerLine_ = config->ClientHeaderValue.empty()
                    ? fmt::format("{};", config->ClientHeaderName)
                    : fmt::format("{}: {}", config->ClientHeaderName, config->ClientHeaderValue);
  timeout_ = config->DefaultTimeout;
  maxReplyBytes_ = config->MaxReplyBytes;
}

void WebHelper::SetTimeout(std::chrono::milliseconds timeout) {
  // Zero would mean no time-out at all to the transfer layer.
  timeout_ = timeout.count() > 0 ? timeout : std::chrono::milliseconds(1);
}

std::string WebHelper::StatusMessage(long status) {
  return fmt::format("the server answered with status {}", status);
}

WebHelper::Response WebHelper::Send(const std::string& url, const std::string* jsonBody) const {
  InitialiseCurlOnce();
  EasyHandle handle(curl_easy_init());
  if (!handle) {
    throw WebError("the HTTP layer could not start a request");
  }
  CURL* curl = handle.get();
  HeaderList headers;
  Append(headers, headerLine_);
  Response response;
  // A POST's reply body is never read, so it is not kept either.
  BodySink sink{jsonBody == nullptr ? &response.Body : nullptr, maxReplyBytes_};
  char errorText[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, AllowedProtocols);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckStopping);
  if (jsonBody == nullptr) {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Refuses an announced length at once; the write callback catches the rest.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReplyBytes_));
  } else {
    Append(headers, fmt::format("{}{}", ContentTypeHeader, JsonMediaType));
    Append(headers, NoExpectHeader);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, jsonBody->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(jsonBody->size()));
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());

  // Redirects are followed here rather than by the transfer layer: the client header and the
  // query go only where the request was meant to go.
  // One time-out covers the request with all its redirects.
  const auto deadline = std::chrono::steady_clock::now() + timeout_;
  std::string current = url;
  for (long hop = 0;; ++hop) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      throw WebError("the request timed out");
    }
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    curl_easy_setopt(curl, CURLOPT_URL, current.c_str());
    response.Body.clear();
    errorText[0] = '\0';
    const CURLcode code = curl_easy_perform(curl);
    response.Status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.Status);
    Report(jsonBody == nullptr ? "GET" : "POST", current, code == CURLE_OK ? response.Status : 0);
    if (code != CURLE_OK) {
      // The error buffer names the cause and at most the host, never the full URL.
      throw WebError(errorText[0] != '\0' ? errorText : curl_easy_strerror(code));
    }
    const char* location = nullptr;
    if (jsonBody != nullptr ||
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) != CURLE_OK ||
        location == nullptr) {
      return response;
    }
    if (hop >= MaxRedirects || !MayRedirect(current, location)) {
      throw WebError("the server redirected the request elsewhere");
    }
    current = location;
  }
}

std::optional<std::string> WebHelper::GetContent(const std::string& url) const {
  try {
    Response response = Send(url, nullptr);
    if (IsSuccessStatus(response.Status)) {
      return std::move(response.Body);
    }
  } catch (const std::exception&) {
    // Every failure reads as no content.
  }
  return std::nullopt;
}

std::future<std::optional<std::string>>
WebHelper::GetContentAsync(std::string url,
                           Completion<std::optional<std::string>> completion) const {
  return Async::Run<std::optional<std::string>>(
      [self = *this, url = std::move(url)] { return self.GetContent(url); }, std::move(completion));
}

bool WebHelper::PostJson(const std::string& url, const nlohmann::json& data) const {
  const std::string body = data.dump();
  long status = Send(url, &body).Status;
  if (status == 412) {
    status = Send(url, &body).Status;
  }
  return IsSuccessStatus(status);
}

std::future<bool> WebHelper::PostJsonAsync(std::string url, nlohmann::json data,
                                           Completion<bool> completion) const {
  return Async::Run<bool>([self = *this, url = std::move(url),
                           data = std::move(data)] { return self.PostJson(url, data); },
                          std::move(completion));
}

} // namespace zelvor::core
