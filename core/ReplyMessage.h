#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace zelvor::core {

// One message of a sign-up reply; Text is the one shown to the user.
struct ReplyMessage {
  std::optional<std::string> Text;
  std::optional<std::string> Text2;
  std::optional<std::string> Text3;

  friend bool operator==(const ReplyMessage&, const ReplyMessage&) = default;
};

void from_json(const nlohmann::json& json, ReplyMessage& record);
void to_json(nlohmann::json& json, const ReplyMessage& record);

} // namespace zelvor::core
