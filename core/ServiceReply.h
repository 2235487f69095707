#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace zelvor::core {

// The layout the position service answers with. ServiceReplyA and ServiceReplyB are its two
// record types: A for the fixed-server request and the position send, B for the single-value
// request.
struct ServiceReply {
  bool Success = false;
  std::optional<std::string> Text1;
  std::optional<std::string> Text2;

  friend bool operator==(const ServiceReply&, const ServiceReply&) = default;

protected:
  static void Read(const nlohmann::json& json, ServiceReply& record, std::string_view name);
  static void Write(nlohmann::json& json, const ServiceReply& record);
};

} // namespace zelvor::core
