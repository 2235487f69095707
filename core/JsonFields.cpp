/*
 * Finds properties in parsed JSON and copies them into typed fields, checking kind and range on
 * the way. Each Read goes through Find, where nullptr means "leave the field alone", while a value
 * of the wrong kind raises JsonReadError. Because a field is assigned only after its own check, a
 * failure leaves that field intact, though fields read earlier keep their new values.
 */
#include "core/JsonFields.h"

#include "core/StringHelper.h"

#include <limits>

namespace zelvor::core {

// One pass for the depth, then the plain parse: with a parse callback the library walks a
// parent's elements again after each value it closes, which a long reply makes quadratic.
nlohmann::json JsonFields::ParseText(std::string_view text) {
  if (files::JsonNesting::Depth(text) > static_cast<std::size_t>(MaxDepth)) {
    throw JsonReadError("the JSON text nests too deeply");
  }
  return nlohmann::json::parse(text);
}

const nlohmann::json* JsonFields::Find(const nlohmann::json& object, std::string_view name) {
  if (!object.is_object()) {
    return nullptr;
  }
  // The exact lookup comes first, so with both "value" and "Value" present the name asked for wins
  // over the other spelling.
  const auto exact = object.find(name);
  if (exact != object.end()) {
    return &*exact;
  }
  // A linear walk in the object's key order; the first key that differs only in case is taken.
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (StringHelper::EqualsIgnoreCase(it.key(), name)) {
      return &*it;
    }
  }
  return nullptr;
}

void JsonFields::RequireObject(const nlohmann::json& value, std::string_view record) {
  if (!value.is_object()) {
    throw JsonReadError(std::string(record) + " is not a JSON object");
  }
}

void JsonFields::Read(const nlohmann::json& object, std::string_view name, bool& field) {
  const nlohmann::json* value = Find(object, name);
  if (value == nullptr) {
    return;
  }
  // A null is refused here too, unlike for optional texts.
  if (!value->is_boolean()) {
    throw JsonReadError(std::string(name) + " is not a flag");
  }
  field = value->get<bool>();
}

void JsonFields::Read(const nlohmann::json& object, std::string_view name, std::int32_t& field) {
  const nlohmann::json* value = Find(object, name);
  if (value != nullptr) {
    field = ToInt32(*value);
  }
}

void JsonFields::Read(const nlohmann::json& object, std::string_view name,
                      std::optional<std::string>& field) {
  const nlohmann::json* value = Find(object, name);
  if (value == nullptr) {
    return;
  }
  if (value->is_null()) {
    field.reset();
  } else if (value->is_string()) {
    field = value->get<std::string>();
  } else {
    throw JsonReadError(std::string(name) + " is not a text");
  }
}

// Unsigned is tested first because the library's is_number_integer is also true for unsigned
// values. 3000000000 is read as unsigned, exceeds 2147483647 and falls through to the last throw;
// 1.0 is a floating-point value and is refused as not whole.
std::int32_t JsonFields::ToInt32(const nlohmann::json& value) {
  constexpr auto min = std::numeric_limits<std::int32_t>::min();
  constexpr auto max = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(max)) {
      return static_cast<std::int32_t>(n);
    }
  } else if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n >= min && n <= max) {
      return static_cast<std::int32_t>(n);
    }
  } else {
    throw JsonReadError("a whole number was expected");
  }
  throw JsonReadError("a number does not fit in 32 bits");
}

} // namespace zelvor::core
