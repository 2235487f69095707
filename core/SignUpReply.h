#pragma once

#include "core/ReplyMessage.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace zelvor::core {

// The sign-up service's answer. Messages may be missing altogether; screens treat that as no
// messages.
struct SignUpReply {
  bool Success = false;
  std::optional<std::vector<ReplyMessage>> Messages;

  friend bool operator==(const SignUpReply&, const SignUpReply&) = default;
};

void from_json(const nlohmann::json& json, SignUpReply& record);
void to_json(nlohmann::json& json, const SignUpReply& record);

} // namespace zelvor::core
