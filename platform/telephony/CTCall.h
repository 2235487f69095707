#pragma once

#include <string>

namespace platform {

// The state texts the telephony framework reports.
inline constexpr const char* CTCallStateDialing = "CTCallStateDialing";
inline constexpr const char* CTCallStateIncoming = "CTCallStateIncoming";
inline constexpr const char* CTCallStateConnected = "CTCallStateConnected";
inline constexpr const char* CTCallStateDisconnected = "CTCallStateDisconnected";

// One call of the device and its current state.
class CTCall {
public:
  CTCall(std::string callId, std::string state)
      : callId_(std::move(callId)), state_(std::move(state)) {}
  const std::string& CallID() const { return callId_; }
  const std::string& CallState() const { return state_; }

private:
  std::string callId_;
  std::string state_;
};

} // namespace platform
