#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace zelvor::core {

// A record of one whole number, made with its value.
struct IntRecordA {
  std::int32_t Value = 0;

  explicit IntRecordA(std::int32_t value) : Value(value) {}

  friend bool operator==(const IntRecordA&, const IntRecordA&) = default;
};

} // namespace zelvor::core

// Read through its constructor, as it has no empty one.
template <> struct nlohmann::adl_serializer<zelvor::core::IntRecordA> {
  static zelvor::core::IntRecordA from_json(const json& json);
  static void to_json(json& json, const zelvor::core::IntRecordA& record);
};
