#pragma once

#include "core/ServiceClient.h"
#include "platform/ui/UIApplication.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zelvor {

class AppDelegate;

// The end of one position send attempt: whether the service took it, and the attempt number
// (1 for the first).
using PositionSentCallback = std::function<void(bool success, std::int32_t attempt)>;

// Sends the last fix to the service while a call is connected: one chain at a time, each failed
// attempt repeated while the call lasts, up to the last attempt, and every completion covered by
// a background task of its own. Main thread only, but for IsSending.
class PositionSender : public std::enable_shared_from_this<PositionSender> {
public:
  // The hub holds the last fix, the app's version and whether a call is active.
  explicit PositionSender(AppDelegate& hub) : hub_(hub) {}

  // The dialled service the chain reports the position to, from its next attempt on.
  void SetServiceName(std::string serviceName) { serviceName_ = std::move(serviceName); }
  void SetService(std::shared_ptr<core::ServiceClient> service) { service_ = std::move(service); }
  const core::ServiceClient* Service() const { return service_.get(); }

  // Starts a chain with its first attempt unless one runs; says whether it started.
  bool StartChain(const char* startLine);
  // The call has ended: a chain that raised stays stopped for its own call only.
  void EndChain() { sending_ = false; }
  bool IsSending() const { return sending_; }
  platform::UIBackgroundTaskIdentifier BackgroundTaskId() const { return backgroundTaskId_; }

  void SendPositionAsync(const std::string& serviceName, PositionSentCallback callback,
                         std::int32_t attempt);
  // The service's answer comes to done on the main thread: success, or the error's text.
  void SendPositionRequestAsync(
      const std::string& mobileNumber, double latitude, double longitude,
      const std::string& serviceName, const std::string& accuracyText, const std::string& extraText,
      std::int32_t attempt,
      std::function<void(std::optional<bool> success, const std::string& error)> done);
  void OnPositionSendCompleted(bool success, std::int32_t attempt);
  void RunServiceRequestAsync(const std::string& value, std::function<void(bool)> done);

private:
  AppDelegate& hub_;
  // One attempt of the chain: the dialled service, OnPositionSendCompleted at its end.
  void SendAttempt(std::int32_t attempt);

  std::string serviceName_;
  std::shared_ptr<core::ServiceClient> service_;
  std::atomic<bool> sending_{false};
  // The background task of the send completion running now, if any.
  std::atomic<platform::UIBackgroundTaskIdentifier> backgroundTaskId_{
      platform::UIBackgroundTaskInvalid};
};

} // namespace zelvor
