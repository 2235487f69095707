#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace zelvor::core {

// The registration service's answer to a PIN request.
struct PinResult {
  bool Success = false;
  std::int32_t Pin = 0;

  friend bool operator==(const PinResult&, const PinResult&) = default;
};

// By property name, without regard to case; a missing property keeps its default.
void from_json(const nlohmann::json& json, PinResult& record);
void to_json(nlohmann::json& json, const PinResult& record);

} // namespace zelvor::core
