#include "platform/base/JsonText.h"

namespace platform {

nlohmann::json JsonText::Parse(std::string_view text) {
  return nlohmann::json::parse(
      text, [](int depth, nlohmann::json::parse_event_t event, const nlohmann::json& value) {
        if (depth >= MaxDepth && (event == nlohmann::json::parse_event_t::object_start ||
                                  event == nlohmann::json::parse_event_t::array_start)) {
          throw nlohmann::json::other_error::create(501, "the file nests too deeply", &value);
        }
        return true;
      });
}

std::string JsonText::Dump(const nlohmann::json& value) {
  return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::int64_t JsonText::Integer(const nlohmann::json& value, std::int64_t min, std::int64_t max) {
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(max) &&
        (min <= 0 || n >= static_cast<std::uint64_t>(min))) {
      return static_cast<std::int64_t>(n);
    }
  } else if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n >= min && n <= max) {
      return n;
    }
  } else {
    throw nlohmann::json::type_error::create(302, "a whole number was expected", &value);
  }
  throw nlohmann::json::out_of_range::create(406, "a number is out of range", &value);
}

} // namespace platform
